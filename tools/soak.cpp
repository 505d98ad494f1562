// A monkey soak: random input through the script driver on the real game,
// headless, with the store's invariants checked after every event.
//
//   veilcrest_soak [--seed N] [--seeds K] [--events N] [--assets DIR] [--starts DIR] [--hang SECONDS]
//
// Runs K seeds from N on. A seed starts from a new game or from one of the
// saves in the starts folder (the sacred jar in hand, or a save taken along
// the road through the game), in turn, so that later rooms, the shop and
// orbs are reached too. Each event is one driver line: a click, press or
// hover on a random object that `tree` shows, a click at a random point on
// or off the stage, a key, typed text, a deactivation or a few frames. The
// same seed plays the same events. A broken invariant, an exception other
// than a refused line, a crash or an event that does not return names the
// seed, the step and the last lines, and the exit status is 1.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Script.h"
#include "app/Session.h"
#include "clips/Utf8.h"
#include "orbs/Orbs.h"
#include "shell/GameRoot.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Where the soak is, for the crash handler and the watchdog; written before
// every event.
char gWhere[512] = "soak: starting\n";
std::atomic<unsigned long long> gStep{0};

void onCrash(int sig) {
  ssize_t n = write(2, "soak: CRASH at ", 15);
  n = write(2, gWhere, strnlen(gWhere, sizeof gWhere));
  (void)n;
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// Picks from the seed alone, the same on every standard library.
struct Dice {
  explicit Dice(uint64_t seed) : rng(seed) {}
  uint64_t below(uint64_t n) { return n ? rng() % n : 0; }
  bool chance(int percent) { return below(100) < static_cast<uint64_t>(percent); }
  double between(double a, double b) { return a + (b - a) * static_cast<double>(rng() >> 11) / 9007199254740992.0; }
  std::mt19937_64 rng;
};

const char* const kKeys[] = {"enter", "backspace", "delete", "left", "right", "up", "down", "home", "end", "tab"};
// Plain and wide letters, marks that combine, characters outside the BMP,
// and bytes that are no UTF-8 (a stray continuation, a cut-off lead, a
// surrogate).
const char* const kLetters[] = {"a", "Z", "7", " ", ".", "-", "\"", "\\", "é", "ß", "€", "日", "本", "🙂", "e\u0301", "\t", "#",
                                "\x80", "\xc3", "\xff", "\xed\xa0\x80"};

std::string randomText(Dice& d) {
  std::string s;
  for (uint64_t i = 0, n = 1 + d.below(12); i < n; ++i) s += kLetters[d.below(std::size(kLetters))];
  return s;
}

struct Target {
  std::string path;
  std::string kind;
};

// What `tree` shows that the player could see: every object whose own and
// ancestors' visibility is on.
std::vector<Target> shown(app::Script& tree, std::ostringstream& out) {
  out.str("");
  tree.command("tree");
  std::vector<Target> all;
  std::set<std::string> hidden;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    auto j = nlohmann::json::parse(line);
    std::string path = j["path"];
    size_t slash = path.rfind('/');
    bool parentHidden = slash != std::string::npos && hidden.count(path.substr(0, slash));
    if (parentHidden || !j["visible"].get<bool>()) {
      hidden.insert(path);
      continue;
    }
    all.push_back({path, j["kind"]});
  }
  return all;
}

struct Counts {
  unsigned long long events = 0, refused = 0, frames = 0, maxOrbs = 0, maxItems = 0;
  std::set<std::string> labels;
};

class Run {
 public:
  Run(uint64_t seed, const fs::path& start, const std::string& assets, const std::string& argv0)
      : seed_(seed), dice_(seed) {
    // tmpfs where there is one: the store is written after every frame that
    // changes it.
    fs::path tmp = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir_ = tmp / ("veilcrest-soak-" + std::to_string(getpid()) + "-" + std::to_string(seed));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (!start.empty()) fs::copy_file(start, dir_ / "saveData.json");
    app::Options o;
    o.headless = true;
    o.saveDir = dir_.string();
    o.assets = assets;
    std::string error;
    session_ = app::Session::create(o, argv0, error);
    if (!session_) throw std::runtime_error(error);
    session_->start();
    script_ = std::make_unique<app::Script>(*session_, out_);
    tree_ = std::make_unique<app::Script>(*session_, treeOut_);
  }
  ~Run() {
    session_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Plays n events; returns an empty string, or what went wrong.
  std::string play(unsigned long long n, Counts& counts) {
    std::string broken = check();
    for (unsigned long long step = 1; step <= n && broken.empty(); ++step) {
      std::string line = next();
      recent_.push_back(line);
      if (recent_.size() > 12) recent_.pop_front();
      std::snprintf(gWhere, sizeof gWhere, "seed %llu step %llu: %s\n", static_cast<unsigned long long>(seed_), step,
                    line.c_str());
      gStep = gStep + 1;
      try {
        out_.str("");
        script_->command(line);
      } catch (const app::ScriptError&) {
        ++counts.refused;  // a path the tree showed may draw nothing on the stage
      } catch (const std::exception& e) {
        broken = std::string("the game threw: ") + e.what();
      }
      ++counts.events;
      if (broken.empty()) broken = check();
      if (!broken.empty()) return where(step, line) + broken;
      counts.maxOrbs = std::max(counts.maxOrbs, collected_);
      counts.maxItems = std::max(counts.maxItems, items_);
      if (const std::string* l = session_->stage().root().currentLabel()) counts.labels.insert(*l);
    }
    counts.frames += session_->stage().tickCount();
    return broken.empty() ? "" : where(0, "") + broken;
  }

 private:
  std::string where(unsigned long long step, const std::string& line) {
    std::string s = "seed " + std::to_string(seed_) + " step " + std::to_string(step) + " (" + line + "); last lines:\n";
    for (auto& l : recent_) s += "    " + l + "\n";
    return s + "  ";
  }

  // One driver line, drawn from the dice.
  std::string next() {
    // A focused field gets much of the typing, as a player's would.
    if (session_->stage().focus() && dice_.chance(50))
      return dice_.chance(70) ? "type " + randomText(dice_) : std::string("key ") + kKeys[dice_.below(std::size(kKeys))];
    uint64_t roll = dice_.below(100);
    if (roll < 50) {
      std::vector<Target> targets = shown(*tree_, treeOut_);
      if (targets.empty()) return "tick 1";
      // Mostly what answers a press of its own: an object with a handler,
      // or a text field.
      std::vector<const Target*> pressable;
      for (auto& t : targets)
        if (t.kind == "text" || answers(t.path)) pressable.push_back(&t);
      const Target& t = !pressable.empty() && dice_.chance(75) ? *pressable[dice_.below(pressable.size())]
                                                                : targets[dice_.below(targets.size())];
      const char* how = roll < 40 ? "click " : roll < 45 ? "down " : "over ";
      return how + t.path;
    }
    if (roll < 65) {
      // Mostly on the stage, some in a letterbox or where clips are parked.
      bool on = dice_.chance(80);
      double x = on ? dice_.between(0, 960) : dice_.between(-300, 1500);
      double y = on ? dice_.between(0, 640) : dice_.between(-200, 840);
      std::ostringstream s;
      s << (dice_.chance(85) ? "click-at " : "down-at ") << x << " " << y;
      return s.str();
    }
    if (roll < 85) {
      uint64_t r = dice_.below(100);
      int n = r < 80 ? 1 + static_cast<int>(dice_.below(8)) : r < 98 ? 20 + static_cast<int>(dice_.below(200)) : 1400;
      return "tick " + std::to_string(n);
    }
    if (roll < 92) return std::string("key ") + kKeys[dice_.below(std::size(kKeys))];
    if (roll < 99) return "type " + randomText(dice_);
    return "deactivate";
  }

  bool answers(const std::string& path) {
    const clips::DisplayObject* o = session_->stage().find(path);
    if (!o) return false;
    for (clips::Pointer kind : {clips::Pointer::Click, clips::Pointer::Down, clips::Pointer::Over})
      if (!o->handlers(kind).empty()) return true;
    return false;
  }

  // The store's invariants; an empty string while they hold.
  std::string check() {
    clips::SaveStore& store = shell::gameRoot(session_->stage()).store();
    std::map<std::string, std::string> slotOf;
    items_ = 0;
    for (auto& [key, value] : store.data()) {
      if (value.isText() && clips::cleanUtf8(value.text()) != value.text()) return key + " holds text that is no UTF-8";
      if (key.rfind("slot", 0) != 0 || key.size() == 4 || key.find_first_not_of("0123456789", 4) != std::string::npos)
        continue;
      if (!value.isText() || value.text() == "empty") continue;
      ++items_;
      auto [at, fresh] = slotOf.emplace(value.text(), key);
      if (!fresh) return "item " + value.text() + " is in " + at->second + " and " + key;
    }
    clips::Value hand = store.get("hand"), slotU = store.get("slotU");
    bool handEmpty = hand.undefined() || hand == "empty";
    bool noSlot = slotU.undefined() || slotU == 0;
    if (handEmpty != noSlot) return "hand is " + hand.json() + " while slotU is " + slotU.json();

    unsigned long long now = 0, fresh = 0;
    std::vector<bool> collected(orbs::kOrbClips + 1);
    for (int n = 1; n <= orbs::kOrbClips; ++n) {
      collected[n] = store.get("orb" + std::to_string(n)) == 2;
      now += collected[n];
      fresh += collected[n] && !(n < static_cast<int>(orbWas_.size()) && orbWas_[n]);
    }
    clips::Value count = store.get("orbCount");
    double c = count.isNumber() ? count.number() : 0;
    if (!count.undefined() && !count.isNumber()) return "orbCount is " + count.json();
    if (c < 0) return "orbCount is " + count.json() + ", below 0";
    if (c > static_cast<double>(now)) return "orbCount is " + count.json() + " with " + std::to_string(now) + " orbs collected";
    // Spending only lowers the count, so it rises by at most the orbs that
    // were collected in this event.
    if (c - orbCount_ > static_cast<double>(fresh))
      return "orbCount rose from " + std::to_string(orbCount_) + " to " + count.json() + " with " + std::to_string(fresh) +
             " orbs newly collected";
    orbCount_ = c;
    orbWas_ = std::move(collected);
    collected_ = now;
    return "";
  }

  uint64_t seed_;
  Dice dice_;
  fs::path dir_;
  std::unique_ptr<app::Session> session_;
  std::ostringstream out_, treeOut_;
  std::unique_ptr<app::Script> script_, tree_;
  std::deque<std::string> recent_;
  std::vector<bool> orbWas_;
  double orbCount_ = 0;
  unsigned long long collected_ = 0, items_ = 0;
};

unsigned long long number(const char* flag, const char* s) {
  try {
    size_t used = 0;
    unsigned long long n = std::stoull(s, &used);
    if (used == std::strlen(s)) return n;
  } catch (const std::exception&) {
  }
  std::cerr << "veilcrest_soak: " << flag << " needs a number, not '" << s << "'\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 0, seeds = 1, events = 3000, hang = 60;
  bool seeded = false;
  std::string assets, startDir = VEILCREST_SOAK_STARTS;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "usage: veilcrest_soak [--seed N] [--seeds K] [--events N] [--assets DIR] [--starts DIR] "
                   "[--hang SECONDS]\n";
      return 2;
    }
    const char* v = argv[++i];
    if (a == "--seed") seed = number("--seed", v), seeded = true;
    else if (a == "--seeds") seeds = number("--seeds", v);
    else if (a == "--events") events = number("--events", v);
    else if (a == "--hang") hang = number("--hang", v);
    else if (a == "--assets") assets = v;
    else if (a == "--starts") startDir = v;
    else {
      std::cerr << "veilcrest_soak: unknown option '" << a << "'\n";
      return 2;
    }
  }
  if (!seeded) seed = std::random_device{}();
  std::vector<fs::path> starts{""};
  std::error_code ec;
  for (auto& f : fs::directory_iterator(startDir, ec))
    if (f.path().extension() == ".json") starts.push_back(f.path());
  std::sort(starts.begin() + 1, starts.end());

  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onCrash);
  // An event that does not return within the limit is a hang.
  std::thread([hang] {
    unsigned long long seen = gStep;
    auto since = Clock::now();
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      if (gStep != seen) {
        seen = gStep;
        since = Clock::now();
      } else if (Clock::now() - since > std::chrono::seconds(hang)) {
        std::fprintf(stderr, "soak: HANG (no return in %llu s) at %s", hang, gWhere);
        std::_Exit(1);
      }
    }
  }).detach();

  auto start = Clock::now();
  Counts total;
  int failures = 0;
  for (unsigned long long s = seed; s < seed + seeds; ++s) {
    const fs::path& start = starts[s % starts.size()];
    std::printf("soak: seed %llu, %llu events from %s\n", s, events,
                start.empty() ? "a new game" : start.filename().c_str());
    std::fflush(stdout);
    Counts counts;
    std::string broken;
    try {
      Run run(s, start, assets, argv[0]);
      broken = run.play(events, counts);
    } catch (const std::exception& e) {
      broken = std::string("could not start: ") + e.what();
    }
    if (!broken.empty()) {
      std::printf("soak: FAILED at %s\n", broken.c_str());
      ++failures;
    }
    total.events += counts.events;
    total.refused += counts.refused;
    total.frames += counts.frames;
    total.maxOrbs = std::max(total.maxOrbs, counts.maxOrbs);
    total.maxItems = std::max(total.maxItems, counts.maxItems);
    total.labels.insert(counts.labels.begin(), counts.labels.end());
  }
  double secs = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "soak: %llu seeds from %llu, %llu events (%llu refused lines), %llu frames, %zu root frames seen, up to %llu orbs "
      "and %llu items held, %d failed, %.1f s\n",
      seeds, seed, total.events, total.refused, total.frames, total.labels.size(), total.maxOrbs, total.maxItems,
      failures, secs);
  return failures ? 1 : 0;
}
