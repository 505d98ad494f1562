// The windowed game under a real X server without a screen: a script plays
// it and its screenshot shows drawn art.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "GameWorld.h"

namespace {

// The shell's "command -v" succeeds only if the program is found; its output is thrown away.
bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Distinct colours in a coarse sample of the picture.
size_t colours(const std::string& png, int& w, int& h) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  // On failure cairo returns an error surface rather than null, and it still has to be destroyed.
  // The zero size makes the callers' checks fail.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    w = h = 0;
    return 0;
  }
  w = cairo_image_surface_get_width(s);
  h = cairo_image_surface_get_height(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  // Rows may be padded, so they are stepped by the stride and not by four times the width.
  int stride = cairo_image_surface_get_stride(s);
  std::set<uint32_t> seen;
  // Takes each seventh pixel both ways. The mask drops the top byte and the low half of each
  // colour channel, so 0x123456 counts as 0x103050 and slight shading does not add colours.
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) seen.insert(*reinterpret_cast<const uint32_t*>(d + y * stride + x * 4) & 0xF0F0F0);
  cairo_surface_destroy(s);
  return seen.size();
}

TEST(Window, AScriptPlaysTheWindowedGameUnderXvfb) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  TempDir dir;
  std::string shot = (dir.path / "window.png").string();
  // The script asks for "sounds" twice: first to catch the start of the music, then to catch its
  // stop after the toggle.
  dir.write("play.txt", "tick 200\nclick buttons/playBtn1\ndown skipMc/playBtn1\ntick 40\nscreenshot " + shot +
                            "\nframe\nsounds\ntrace\ndown ingameMenu/buttonMenuPress/menuBtn\ndown ingameMenu/popUpMccopy/soundBtn\nsounds\n");
  // The dummy driver needs no sound card, and -a picks a free display number. Error output is
  // merged in, so the checks below see it as well.
  std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x800x24' " + std::string(VEILCREST_BINARY) +
                    " --save-dir " + dir.path.string() + " --script " + (dir.path / "play.txt").string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // The output has been read to its end by now, so the child cannot be stuck on a full pipe while
  // pclose waits.
  int rc = WEXITSTATUS(pclose(p));
  ASSERT_EQ(rc, 0) << out;
  EXPECT_NE(out.find("{\"frame\": 16, \"label\": \"k\"}"), std::string::npos) << out;
  // The mixer opened and the music started; the toggle then silenced it.
  EXPECT_NE(out.find("{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}"), std::string::npos) << out;
  // Event lines do not match, because in JSON a quote stands between the word and the colon.
  EXPECT_EQ(out.find("sound:"), std::string::npos) << out;
  EXPECT_NE(out.find("{\"event\": \"stop\", \"sound\": \"SoundId\"}\n{\"event\": \"stopAll\"}"), std::string::npos) << out;
  int w = 0, h = 0;
  size_t n = colours(shot, w, h);
  EXPECT_GE(w, 960);
  EXPECT_GE(h, 640);
  EXPECT_GT(n, 40u) << "the window's picture looks blank";
}

TEST(Screenshot, HeadlessPicturesAreDrawn) {
  TempDir dir;
  GameWorld g(dir.path);
  std::string menu = (dir.path / "menu.png").string(), room = (dir.path / "k.png").string();
  g.run("tick 200\nscreenshot " + menu + "\ndown buttons/playBtn1\ndown skipMc/playBtn1\ntick 30\nscreenshot " + room + "\n");
  for (auto& f : {menu, room}) {
    int w, h;
    // colours sets w and h on both of its paths, so they need no starting value.
    EXPECT_GT(colours(f, w, h), 40u) << f;
    EXPECT_EQ(w, 960);
  }
}

}  // namespace
