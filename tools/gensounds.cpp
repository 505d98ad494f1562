// gensounds: synthesises Veilcrest's four library sounds from scratch.
//
//   gensounds <dir>           write music.wav, orb.wav, thump.wav, collect.wav
//   gensounds --check <dir>   read them back and print levels and the loop join
//
// Everything is mono 16-bit PCM at 44100 Hz. Output is deterministic: the
// noise comes from a fixed-seed generator of our own, not <random>'s
// distributions, whose results differ between standard libraries.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

// xorshift64*: tiny, and the same numbers on every platform.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : s_(seed ? seed : 1) {}
  double uniform() {  // [0, 1)
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<double>((s_ * 0x2545F4914F6CDD1DULL) >> 11) * 0x1.0p-53;
  }
  double bipolar() { return 2.0 * uniform() - 1.0; }

 private:
  std::uint64_t s_;
};

// Chamberlin state-variable filter; cheap to retune every sample.
struct Svf {
  double low = 0, band = 0;
  double step(double in, double hz, double q) {
    double f = 2.0 * std::sin(std::numbers::pi * std::min(hz, kRate / 6.0) / kRate);
    double high = in - low - band / q;
    band += f * high;
    low += f * band;
    return band;
  }
};

struct OnePoleLow {
  double y = 0;
  double step(double x, double hz) {
    double a = 1.0 - std::exp(-kTau * hz / kRate);
    y += a * (x - y);
    return y;
  }
};

double peakOf(const Buffer& b) {
  double p = 0;
  for (double v : b) p = std::max(p, std::abs(v));
  return p;
}

void normalise(Buffer& b, double peakDb) {
  double p = peakOf(b);
  if (p > 0)
    for (double& v : b) v *= dbToGain(peakDb) / p;
}

// Cosine fade over the last `seconds`, landing on exactly zero so the
// mixer never cuts a sound off mid-wave.
void fadeTail(Buffer& b, double seconds) {
  std::size_t n = std::min(b.size(), samplesFor(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    double x = static_cast<double>(i) / static_cast<double>(n - 1);  // 0 .. 1
    b[b.size() - n + i] *= 0.5 * (1.0 + std::cos(std::numbers::pi * x));
  }
  b.back() = 0.0;
}

// ---------------------------------------------------------------- WAV I/O

void put16(std::ofstream& f, std::uint16_t v) {
  char c[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(c, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
  put16(f, static_cast<std::uint16_t>(v & 0xffff));
  put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const Buffer& b) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  auto bytes = static_cast<std::uint32_t>(b.size() * 2);
  f.write("RIFF", 4);
  put32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, kRate);
  put32(f, kRate * 2);
  put16(f, 2);
  put16(f, 16);
  f.write("data", 4);
  put32(f, bytes);
  for (double v : b) {
    long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
  return static_cast<bool>(f);
}

struct Pcm {
  int rate = 0, channels = 0, bits = 0;
  std::vector<std::int16_t> samples;  // first channel only
};

bool readWav(const std::filesystem::path& path, Pcm& out, std::string& err) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return err = "cannot open", false;
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u16 = [&](std::size_t at) { return static_cast<unsigned>(d[at] | d[at + 1] << 8); };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" ||
      std::string(d.begin() + 8, d.begin() + 12) != "WAVE")
    return err = "not a RIFF/WAVE file", false;
  bool haveFmt = false;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    std::string id(d.begin() + at, d.begin() + at + 4);
    std::size_t len = u32(at + 4), body = at + 8;
    if (body + len > d.size()) return err = "truncated chunk " + id, false;
    if (id == "fmt ") {
      if (u16(body) != 1) return err = "not PCM", false;
      out.channels = static_cast<int>(u16(body + 2));
      out.rate = static_cast<int>(u32(body + 4));
      out.bits = static_cast<int>(u16(body + 14));
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt || out.bits != 16) return err = "expected 16-bit data after fmt", false;
      for (std::size_t i = body; i + 1 < body + len; i += 2 * out.channels)
        out.samples.push_back(static_cast<std::int16_t>(u16(i)));
      return true;
    }
    at = body + len + (len & 1);
  }
  return err = "no data chunk", false;
}

// ------------------------------------------------------------------ music
//
// Eight bars of 4/4 at 60 bpm: 32 s. Every voice is rendered into a ring the
// length of the loop (a note that runs past the end carries on at the start),
// so the dry mix is exactly periodic. The reverb and wind filters run over
// two laps of it and we keep the second, whose start already holds the
// first lap's tail -- which is what the player hears when the loop wraps.

constexpr double kBeat = 1.0;
constexpr int kBars = 8;
constexpr double kLoopSeconds = kBars * 4 * kBeat;

struct Chord {
  int root;                // bass note
  std::vector<int> voices; // pad voicing
};

// i - VI - III - V, i - VI - iv - V in A minor; the E major at the end
// leans back into the Am at the top of the loop.
const std::vector<Chord> kChords = {
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {40, {56, 59, 64}},
    {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 62, 64}},
};

struct BoxNote {
  double beat;
  int note;
  double vel;
};

const std::vector<BoxNote> kMelody = {
    {0, 76, 0.8},  {1, 81, 0.7},  {2, 84, 0.9},  {3, 83, 0.6},
    {4, 84, 0.85}, {6, 81, 0.7},  {7, 77, 0.6},
    {8, 79, 0.8},  {9, 76, 0.6},  {10, 79, 0.7}, {11, 84, 0.8},
    {12, 83, 0.85},{13.5, 80, 0.6},{14, 76, 0.7},
    {16, 76, 0.75},{17, 81, 0.7}, {18, 84, 0.8}, {19, 88, 0.9},
    {20, 84, 0.8}, {21, 81, 0.65},{22, 77, 0.6}, {23, 81, 0.6},
    {24, 86, 0.9}, {25, 84, 0.75},{26, 81, 0.7}, {27, 77, 0.6},
    {28, 80, 0.8}, {29, 83, 0.7}, {30, 76, 0.65},
};

// One cycle of a soft saw-like wave; `rolloff` sets how fast the upper
// harmonics die away (bigger = brighter).
std::vector<double> padTable(double rolloff) {
  constexpr int kSize = 4096, kHarmonics = 16;
  std::vector<double> t(kSize + 1, 0.0);
  for (int i = 0; i < kSize; ++i)
    for (int h = 1; h <= kHarmonics; ++h)
      t[i] += std::exp(-(h - 1) / rolloff) / h * std::sin(kTau * h * i / kSize);
  double p = 0;
  for (double v : t) p = std::max(p, std::abs(v));
  for (double& v : t) v /= p;
  t[kSize] = t[0];  // guard for interpolation
  return t;
}

double lookup(const std::vector<double>& t, double phase) {  // phase in [0,1)
  double x = phase * (t.size() - 1);
  auto i = static_cast<std::size_t>(x);
  double f = x - i;
  return t[i] + f * (t[i + 1] - t[i]);
}

void addWrapped(Buffer& ring, long index, double v) {
  long n = static_cast<long>(ring.size());
  ring[static_cast<std::size_t>(((index % n) + n) % n)] += v;
}

// Smooth swell in, hold, and long release; chords overlap through the change.
double padEnvelope(double t, double attack, double hold, double release) {
  if (t < 0) return 0;
  if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
  if (t < attack + hold) return 1.0;
  t -= attack + hold;
  if (t < release) return 0.5 + 0.5 * std::cos(std::numbers::pi * t / release);
  return 0;
}

void renderPad(Buffer& ring) {
  const auto dark = padTable(2.0), bright = padTable(4.5);
  const double barSec = 4 * kBeat, lead = 0.6, attack = 1.6, release = 2.6;
  const double hold = barSec + lead - attack - 0.3;
  const long span = static_cast<long>(samplesFor(attack + hold + release));
  Noise rnd(7);
  for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
    const long start = static_cast<long>(samplesFor(bar * barSec - lead));
    for (int note : kChords[bar].voices) {
      const double detune[3] = {-7.0, 0.0, 6.0};  // cents; the slow beating is the pad's life
      double phase[3] = {rnd.uniform(), rnd.uniform(), rnd.uniform()};
      const double gain = note < 58 ? 0.11 : 0.09;
      for (long i = 0; i < span; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Brightness drifts twice per loop, tied to loop time so it wraps.
        double loopT = std::fmod((start + i) / static_cast<double>(kRate) + kLoopSeconds, kLoopSeconds);
        double mix = 0.5 - 0.5 * std::cos(kTau * 2.0 * loopT / kLoopSeconds);
        double s = 0;
        for (int k = 0; k < 3; ++k) {
          s += (1 - mix) * lookup(dark, phase[k]) + mix * 0.8 * lookup(bright, phase[k]);
          phase[k] += midiHz(note + detune[k] / 100.0) / kRate;
          phase[k] -= std::floor(phase[k]);
        }
        addWrapped(ring, start + i, gain / 3.0 * s * padEnvelope(t, attack, hold, release));
      }
    }
    // Bass: a soft sine under the chord, with a touch of second harmonic so
    // it survives small speakers.
    const double f = midiHz(kChords[bar].root);
    for (long i = 0; i < span; ++i) {
      double t = static_cast<double>(i) / kRate;
      double s = std::sin(kTau * f * t) + 0.22 * std::sin(kTau * 2 * f * t + 0.5);
      addWrapped(ring, start + i, 0.16 * s * padEnvelope(t, attack + 0.4, hold - 0.4, release));
    }
  }
}

// A comb-tine music box: fundamental, a weak octave and a quick, high
// inharmonic ping for the pluck of the pin.
void renderMusicBox(Buffer& ring) {
  struct Partial { double ratio, amp, decay; };
  const Partial partials[] = {{1.0, 1.0, 1.5}, {2.0, 0.20, 0.55}, {3.01, 0.06, 0.25}, {6.27, 0.07, 0.06}};
  const long span = static_cast<long>(samplesFor(6.0));
  const long attack = static_cast<long>(samplesFor(0.0015));
  for (const auto& n : kMelody) {
    const double f = midiHz(n.note);
    const long start = static_cast<long>(samplesFor(n.beat * kBeat));
    for (long i = 0; i < span; ++i) {
      double t = static_cast<double>(i) / kRate;
      double s = 0;
      for (const auto& p : partials) {
        if (f * p.ratio > kRate * 0.45) continue;
        s += p.amp * std::exp(-t / p.decay) * std::sin(kTau * f * p.ratio * t);
      }
      double env = i < attack ? static_cast<double>(i) / attack : 1.0;
      // Fade the far tail to nothing so the ring's wrap point never sees a step.
      env *= padEnvelope(t, 0.0, 4.0, 2.0);
      addWrapped(ring, start + i, 0.16 * n.vel * env * s);
    }
  }
}

// Mono Schroeder/Freeverb-style room: parallel damped combs into allpasses.
class Reverb {
 public:
  Reverb() {
    for (int d : {1557, 1617, 1491, 1422, 1277, 1356, 1188, 1116}) combs_.push_back({Buffer(d, 0.0)});
    for (int d : {556, 441, 341, 225}) alls_.push_back({Buffer(d, 0.0)});
  }
  double step(double in) {
    double out = 0;
    for (auto& c : combs_) {
      double y = c.buf[c.at];
      c.damp = y * (1 - kDamp) + c.damp * kDamp;
      c.buf[c.at] = in + c.damp * kFeedback;
      c.at = (c.at + 1) % c.buf.size();
      out += y;
    }
    out /= static_cast<double>(combs_.size());
    for (auto& a : alls_) {
      double b = a.buf[a.at];
      a.buf[a.at] = out + b * 0.5;
      out = b - out;
      a.at = (a.at + 1) % a.buf.size();
    }
    return out;
  }

 private:
  static constexpr double kFeedback = 0.86, kDamp = 0.35;
  struct Line {
    Buffer buf;
    std::size_t at = 0;
    double damp = 0;
  };
  std::vector<Line> combs_, alls_;
};

Buffer makeMusic() {
  const std::size_t n = samplesFor(kLoopSeconds);
  Buffer dry(n, 0.0);
  renderPad(dry);
  renderMusicBox(dry);

  // Wind: a loop's worth of noise through a slowly sweeping band-pass,
  // swelling and dying away once per half loop.
  Buffer windNoise(n);
  Noise rnd(1234);
  for (double& v : windNoise) v = rnd.bipolar();

  Reverb room;
  Svf wind;
  OnePoleLow windSmooth;
  double dcIn = 0, dcOut = 0;
  Buffer out(n);
  for (std::size_t lap = 0; lap < 2; ++lap) {
    for (std::size_t i = 0; i < n; ++i) {
      double loopT = static_cast<double>(i) / kRate;
      double sweep = 0.5 - 0.5 * std::cos(kTau * 2.0 * loopT / kLoopSeconds);
      double gust = 0.5 - 0.5 * std::cos(kTau * 3.0 * loopT / kLoopSeconds + 1.0);
      double w = wind.step(windNoise[i], 380.0 + 520.0 * sweep, 3.0);
      w = windSmooth.step(w, 2200.0) * (0.010 + 0.025 * gust);

      double x = dry[i] + w;
      double wet = room.step(x);
      double y = 0.72 * x + 0.55 * wet;
      // DC blocker, so the loop sits centred on zero.
      double z = y - dcIn + 0.9995 * dcOut;
      dcIn = y;
      dcOut = z;
      if (lap == 1) out[i] = z;
    }
  }
  normalise(out, -6.0);
  return out;
}

// ---------------------------------------------------------------- effects

// Three glass bells struck in rising order; inharmonic partials in the ratios
// of a small glass bowl, with a slightly detuned twin for shimmer.
Buffer makeOrb() {
  Buffer b(samplesFor(0.85), 0.0);
  struct Strike { double at, note, gain; };
  const Strike strikes[] = {{0.0, 81, 0.9}, {0.075, 88, 0.8}, {0.15, 93, 0.75}};  // A5 E6 A6
  struct Partial { double ratio, amp, decay; };
  const Partial partials[] = {{1.0, 1.0, 0.32}, {2.32, 0.35, 0.16}, {4.25, 0.18, 0.07}, {6.63, 0.08, 0.035}};
  for (const auto& s : strikes) {
    const double f = midiHz(s.note);
    for (std::size_t i = samplesFor(s.at); i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate - s.at;
      double v = 0;
      for (const auto& p : partials) {
        if (f * p.ratio > kRate * 0.45) continue;
        double e = std::exp(-t / p.decay);
        v += p.amp * e * (std::sin(kTau * f * p.ratio * t) + 0.5 * std::sin(kTau * (f * p.ratio + 3.1) * t));
      }
      double attack = std::min(1.0, t / 0.0012);
      b[i] += s.gain * attack * v;
    }
  }
  // A touch of room so it glows rather than stops.
  Reverb room;
  for (double& v : b) v = v + 0.35 * room.step(v);
  normalise(b, -4.0);
  fadeTail(b, 0.25);
  return b;
}

// A heavy knock on an old door: a falling low thud, wood-panel modes and a
// click of contact, then the latch rattling in its keep.
Buffer makeThump() {
  Buffer b(samplesFor(0.6), 0.0);
  Noise rnd(99);
  double bodyPhase = 0;
  struct Mode { double hz, amp, decay; };
  const Mode modes[] = {{96, 0.8, 0.11}, {171, 0.5, 0.07}, {283, 0.35, 0.045}, {447, 0.2, 0.03}, {690, 0.1, 0.018}};
  OnePoleLow clickTone;
  for (std::size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double hz = 58.0 + 80.0 * std::exp(-t / 0.03);  // pitch drops as the door takes the blow
    bodyPhase += hz / kRate;
    double v = 1.0 * std::exp(-t / 0.09) * std::sin(kTau * bodyPhase);
    for (const auto& m : modes) v += m.amp * std::exp(-t / m.decay) * std::sin(kTau * m.hz * t);
    v += 0.6 * std::exp(-t / 0.004) * clickTone.step(rnd.bipolar(), 1800.0);
    double attack = std::min(1.0, t / 0.0008);
    b[i] = std::tanh(1.6 * attack * v) / std::tanh(1.6);  // a little weight from saturation
  }

  // Rattle: ever smaller, ever quicker taps of the latch as it settles.
  Svf latchHigh, latchLow;
  Buffer rattle(b.size(), 0.0);
  double at = 0.045, gap = 0.034, amp = 0.22;
  for (int k = 0; k < 9; ++k) {
    std::size_t s = samplesFor(at);
    const std::size_t len = samplesFor(0.005);
    for (std::size_t i = 0; i < len && s + i < rattle.size(); ++i) {
      double x = static_cast<double>(i) / len;
      rattle[s + i] += amp * std::sin(std::numbers::pi * std::sqrt(x)) * std::exp(-4.0 * x) * rnd.bipolar();
    }
    at += gap * (0.8 + 0.4 * rnd.uniform());
    gap *= 0.86;
    amp *= 0.78;
  }
  OnePoleLow dull1, dull2;  // wood on wood, not metal: keep the taps out of the treble
  for (std::size_t i = 0; i < b.size(); ++i) {
    double r = latchHigh.step(rattle[i], 2300.0, 6.0) + 0.8 * latchLow.step(rattle[i], 640.0, 4.0);
    b[i] += 0.9 * dull2.step(dull1.step(r, 4500.0), 4500.0);
  }
  normalise(b, -2.0);
  fadeTail(b, 0.18);
  return b;
}

// Karplus-Strong pluck: a noise burst circulating in a delay line whose
// averaging filter makes it mellow as it rings.
Buffer pluck(double hz, double seconds, double decay, std::uint64_t seed) {
  Buffer out(samplesFor(seconds));
  std::size_t len = static_cast<std::size_t>(std::lround(kRate / hz - 0.5));
  Buffer line(len);
  Noise rnd(seed);
  OnePoleLow soften;  // a felt pick rather than a wire one
  for (double& v : line) v = soften.step(rnd.bipolar(), hz * 3);
  double mean = 0;
  for (double v : line) mean += v / len;
  for (double& v : line) v -= mean;
  std::size_t at = 0, ramp = samplesFor(0.0015), i = 0;
  for (double& o : out) {
    std::size_t next = (at + 1) % len;
    o = line[at] * std::min(1.0, static_cast<double>(i++) / ramp);  // no click as it starts
    line[at] = decay * 0.5 * (line[at] + line[next]);
    at = next;
  }
  return out;
}

// A warm rising pluck (C5 then G5) with a faint sparkle of high pings above it.
Buffer makeCollect() {
  Buffer b(samplesFor(0.45), 0.0);
  auto add = [&](const Buffer& src, double at, double gain) {
    std::size_t s = samplesFor(at);
    for (std::size_t i = 0; i < src.size() && s + i < b.size(); ++i) b[s + i] += gain * src[i];
  };
  add(pluck(midiHz(72), 0.45, 0.996, 11), 0.0, 1.0);
  add(pluck(midiHz(79), 0.4, 0.995, 12), 0.065, 0.85);
  add(pluck(midiHz(84), 0.35, 0.994, 13), 0.12, 0.45);
  OnePoleLow warm1, warm2;
  for (double& v : b) v = warm2.step(warm1.step(v, 3800.0), 3800.0);
  struct Ping { double at, note, gain; };
  for (const Ping& p : {Ping{0.09, 96, 0.12}, Ping{0.13, 100, 0.10}, Ping{0.17, 103, 0.09}, Ping{0.21, 108, 0.06}}) {
    double f = midiHz(p.note);
    for (std::size_t i = samplesFor(p.at); i < b.size(); ++i) {
      double t = static_cast<double>(i) / kRate - p.at;
      b[i] += p.gain * std::min(1.0, t / 0.001) * std::exp(-t / 0.05) * std::sin(kTau * f * t);
    }
  }
  normalise(b, -4.0);
  fadeTail(b, 0.15);
  return b;
}

// ------------------------------------------------------------------ check

int check(const std::filesystem::path& dir) {
  int bad = 0;
  for (const char* name : {"music.wav", "orb.wav", "thump.wav", "collect.wav"}) {
    Pcm w;
    std::string err;
    if (!readWav(dir / name, w, err)) {
      std::printf("%-12s FAIL %s\n", name, err.c_str());
      ++bad;
      continue;
    }
    const auto& s = w.samples;
    std::size_t n = s.size(), clipped = 0, onset = n;
    int peak = 0;
    for (std::size_t i = 0; i < n; ++i) {
      int a = std::abs(static_cast<int>(s[i]));
      peak = std::max(peak, a);
      if (a >= 32767) ++clipped;
      if (onset == n && a > 100) onset = i;  // about -50 dBFS
    }
    std::printf("%-12s %d Hz %d ch  %.3f s  %ju bytes  peak %.2f dBFS  clipped %zu  onset %.2f ms  first %d  last %d\n",
                name, w.rate, w.channels, static_cast<double>(n) / w.rate,
                static_cast<std::uintmax_t>(std::filesystem::file_size(dir / name)),
                20.0 * std::log10(std::max(peak, 1) / 32767.0), clipped, 1000.0 * onset / w.rate, s.front(), s.back());
    if (clipped) ++bad;
    if (std::string(name) == "music.wav") {
      // The wrap is just one more step if the end flows into the start: the
      // jump, and the change of slope across it, should look like any other.
      auto at = [&](long i) { return static_cast<double>(s[static_cast<std::size_t>((i % (long)n + (long)n) % (long)n)]); };
      std::vector<double> steps, bends;
      for (long i = 0; i < static_cast<long>(n); ++i) {
        steps.push_back(std::abs(at(i + 1) - at(i)));
        bends.push_back(std::abs(at(i + 1) - 2 * at(i) + at(i - 1)));
      }
      double joinStep = steps[n - 1], joinBend = std::max(bends[n - 1], bends[0]);
      std::sort(steps.begin(), steps.end());
      std::sort(bends.begin(), bends.end());
      double stepP99 = steps[steps.size() * 99 / 100], bendP99 = bends[bends.size() * 99 / 100];
      std::printf("  join: last %d -> first %d, step %.0f (median %.0f, 99th %.0f, max %.0f)\n", s.back(), s.front(),
                  joinStep, steps[steps.size() / 2], stepP99, steps.back());
      std::printf("  slope: end %d, start %d; bend %.0f (median %.0f, 99th %.0f)\n",
                  static_cast<int>(at(n - 1) - at(n - 2)), static_cast<int>(at(1) - at(0)), joinBend,
                  bends[bends.size() / 2], bendP99);
      bool ok = joinStep <= stepP99 && joinBend <= bendP99;
      std::printf("  join %s\n", ok ? "seamless" : "JUMPS (larger than 99% of steps)");
      if (!ok) ++bad;
    } else {
      bool ok = onset * 1000.0 / w.rate <= 5.0 && s.back() == 0;
      if (!ok) {
        std::printf("  FAIL: needs onset within 5 ms and a last sample of 0\n");
        ++bad;
      }
    }
  }
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: gensounds <dir>\n       gensounds --check <dir>\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  struct Out { const char* name; Buffer (*make)(); };
  for (const Out& o : {Out{"music.wav", makeMusic}, Out{"orb.wav", makeOrb}, Out{"thump.wav", makeThump},
                       Out{"collect.wav", makeCollect}}) {
    if (!writeWav(dir / o.name, o.make())) {
      std::fprintf(stderr, "gensounds: cannot write %s\n", (dir / o.name).string().c_str());
      return 1;
    }
    std::printf("wrote %s\n", (dir / o.name).string().c_str());
  }
  return 0;
}
