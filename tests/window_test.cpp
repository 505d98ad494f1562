// The windowed game under a real X server without a screen: a script plays
// it and its screenshot shows drawn art.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "GameWorld.h"
#include "platform/Renderer.h"
#include "platform/SvgArt.h"
#include "platform/Window.h"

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
  dir.write("play.txt", "tick 200\nclick buttons/playBtn1\ndown skipMc/playBtn1\ntick 40\nscreenshot " + shot +
                            "\nframe\nsounds\ntrace\ndown ingameMenu/buttonMenuPress/menuBtn\ndown ingameMenu/popUpMccopy/soundBtn\nsounds\n");
  std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x800x24' " + std::string(VEILCREST_BINARY) +
                    " --save-dir " + dir.path.string() + " --script " + (dir.path / "play.txt").string();
  std::string out;
  ASSERT_EQ(runCommand(cmd, out), 0) << out;
  EXPECT_NE(out.find("{\"frame\": 16, \"label\": \"k\"}"), std::string::npos) << out;
  // The mixer opened and the music started; the toggle then silenced it.
  EXPECT_NE(out.find("{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}"), std::string::npos) << out;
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

// A point inside what PATH draws where nothing covers it: the middle of its
// box, which the openers and arrows fill.
std::pair<double, double> middleOf(GameWorld& g, const std::string& path) {
  clips::DisplayObject* o = g.stage().find(path);
  if (!o) throw std::runtime_error("no " + path);
  clips::Rect b = o->localBounds().through(o->worldMatrix());
  double x = b.x + b.w / 2, y = b.y + b.h / 2;
  if (g.stage().hitTest(x, y) != o) throw std::runtime_error("the middle of " + path + " is covered");
  return {x, y};
}

// A point where the pointer meets `what`; the bare room, which takes no
// pointer of its own, when null.
std::pair<double, double> pointOn(GameWorld& g, const clips::DisplayObject* what) {
  for (double y = 80; y < 500; y += 20)
    for (double x = 100; x < 860; x += 20) {
      const clips::DisplayObject* hit = g.stage().hitTest(x, y);
      if (hit == what || (!what && hit == &g.stage().root())) return {x, y};
    }
  throw std::runtime_error("nothing of it is in reach at " + g.label());
}

// Room j: an opener of a close-up, an arrow and bare wall.
struct RoomJ {
  TempDir dir;
  GameWorld g{dir.path.string()};
  std::pair<double, double> opener, arrow, wall;
  RoomJ() {
    g.playToRun();
    g.root().clip.gotoAndStop("j");
    g.run("tick 1\n");
    opener = middleOf(g, "_btnPresss1copy7/btn1");
    arrow = middleOf(g, "rightArrowcopy/btn1");
    wall = pointOn(g, nullptr);
  }
};

TEST(Pointer, TakesClickFollowsWhatAClickWouldDo) {
  RoomJ room;
  auto& [dir, g, opener, arrow, wall] = room;
  auto takes = [&g = g](std::pair<double, double> p) { return g.stage().takesClick(p.first, p.second); };
  EXPECT_TRUE(takes(opener));
  EXPECT_TRUE(takes(arrow));
  EXPECT_FALSE(takes(wall));
  EXPECT_FALSE(g.stage().takesClick(-4, arrow.second));
  EXPECT_FALSE(g.stage().takesClick(964, arrow.second));

  // An opener switched off passes the pointer to the wall behind it.
  g.stage().find("_btnPresss1copy7/btn1")->setMouseEnabled(false);
  EXPECT_FALSE(takes(opener));
  g.stage().find("_btnPresss1copy7/btn1")->setMouseEnabled(true);

  // In a close-up the backdrop only shields the room: no hand over it, nor
  // over the opener it covers; the back button takes clicks.
  g.root().child("zooms").gotoAndStop("book");
  g.run("tick 1\n");
  EXPECT_FALSE(takes(opener));
  EXPECT_FALSE(takes(pointOn(g, g.stage().find("zooms/bg"))));
  EXPECT_TRUE(takes(middleOf(g, "zooms/Symbol158/backBtn")));
  g.run("click zooms/Symbol158/backBtn\ntick 1\n");

  // The open in-game menu dims the room and takes its clicks alike.
  g.run("down ingameMenu/buttonMenuPress/menuBtn\ntick 1\n");
  EXPECT_FALSE(takes(arrow));
  EXPECT_TRUE(takes(middleOf(g, "ingameMenu/_nonhitcopy76/hit2")));
}

// An X server of our own, so that this test process can open a window.
struct XServer {
  pid_t pid = -1;
  std::string display;
  XServer() {
    int fd[2];
    if (pipe(fd) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(fd[0]);
      std::string out = std::to_string(fd[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", out.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fd[1]);
    char c;
    while (read(fd[0], &c, 1) == 1 && c != '\n') display += c;
    close(fd[0]);
    if (!display.empty()) display = ":" + display;
  }
  ~XServer() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

TEST(Window, ShowsTheHandOverWhatTakesAClick) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  XServer x;
  ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
  setenv("DISPLAY", x.display.c_str(), 1);
  RoomJ room;
  auto& [dir, g, opener, arrow, wall] = room;
  platform::SvgArt art(VEILCREST_TEST_ASSETS);
  platform::Renderer renderer(art);
  platform::Window window(renderer);
  std::string error;
  ASSERT_TRUE(window.open("Veilcrest", 960, 640, error)) << error;
  using C = platform::Window::Cursor;
  // Moves the real pointer and plays frames until the window follows it.
  auto pointAt = [&, &g = g](std::pair<double, double> p, C want) {
    SDL_WarpMouseInWindow(window.handle(), static_cast<int>(p.first), static_cast<int>(p.second));
    for (int i = 0; i < 200 && window.cursor() != want; ++i) {
      window.pump(g.stage());
      window.present(g.stage().root());
      SDL_Delay(5);
    }
    return window.cursor();
  };
  window.present(g.stage().root());
  ASSERT_EQ(window.scale(), 1.0) << "the window is not 960 x 640";
  // Each step changes the pointer, so none passes on what the last one left.
  EXPECT_EQ(pointAt(opener, C::Hand), C::Hand);
  EXPECT_EQ(pointAt(wall, C::Arrow), C::Arrow);
  EXPECT_EQ(pointAt(arrow, C::Hand), C::Hand);
  // A still pointer follows the game: the menu opened under it dims the arrow.
  g.run("down ingameMenu/buttonMenuPress/menuBtn\n");
  window.present(g.stage().root());
  EXPECT_EQ(window.cursor(), C::Arrow);
}

}  // namespace
