#include "clips/Utf8.h"

namespace clips {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// How many continuation bytes a lead byte takes and the range its first
// one must fall in (which rules out overlong forms, surrogates and code
// points past U+10FFFF); 0 for a byte that cannot lead.
struct Lead {
  int more;
  unsigned char lo, hi;
};

Lead leadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

// The length of the well-formed character at i, or 0 with bad set to the
// length of the ill-formed run to replace.
size_t charAt(std::string_view s, size_t i, size_t& bad) {
  auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  Lead l = leadOf(b);
  bad = 1;
  if (l.more == 0) return 0;
  for (int k = 1; k <= l.more; ++k) {
    if (i + k >= s.size()) return 0;
    auto c = static_cast<unsigned char>(s[i + k]);
    unsigned char lo = k == 1 ? l.lo : 0x80, hi = k == 1 ? l.hi : 0xBF;
    if (c < lo || c > hi) return 0;
    bad = k + 1;
  }
  return l.more + 1;
}

}  // namespace

std::string cleanUtf8(std::string_view text) {
  std::string out;
  size_t i = 0;
  // Most text is clean: copy nothing until the first fault.
  while (i < text.size()) {
    size_t bad = 0, n = charAt(text, i, bad);
    if (n == 0) break;
    i += n;
  }
  if (i == text.size()) return std::string(text);
  out.reserve(text.size() + 8);
  out.append(text.substr(0, i));
  while (i < text.size()) {
    size_t bad = 0, n = charAt(text, i, bad);
    if (n) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out.append(kReplacement);
      i += bad;
    }
  }
  return out;
}

}  // namespace clips
