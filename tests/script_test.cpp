// The script driver on the real game: what a pointer outside the stage
// reaches, and what the driver refuses.
#include <gtest/gtest.h>

#include <sstream>

#include "GameWorld.h"

namespace {

// Points a window's letterbox or a parked clip could put under the pointer;
// at "k" the two wall levers wait, stacked, at x 1306 and the backpack's second
// page from x 1088.
struct OffStage {
  const char* what;
  double x, y;
};

constexpr OffStage kOffStage[] = {
    {"the bar left of the picture", -30, 300},
    {"the bar above the picture", 480, -5},
    {"the bar below the picture", 300, 650},
    {"the right edge", 960, 600},
    {"the parked blue lever", 1345, 260},
    {"the backpack's hidden page", 1120, 600},
    {"far away", 1e9, -1e9},
};

TEST(OffStage, APointerOutsideTheStageReachesNothing) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  // An item in every slot of the hidden page, drawn as a new game draws it.
  for (int n = 11; n <= 20; ++n) {
    g.store().set("slot" + std::to_string(n), "itm6");
    g.store().set("slot" + std::to_string(n) + "Item", "Screwdriver");
  }
  g.root().clip.gotoAndStop("l");
  g.root().clip.gotoAndStop("k");
  g.run("tick 2\nsounds\n");
  for (const OffStage& p : kOffStage) {
    SCOPED_TRACE(p.what);
    std::string before = g.run("store\n");
    g.root().info = "";
    EXPECT_EQ(g.stage().hitTest(p.x, p.y), nullptr);
    std::ostringstream at;
    at << p.x << " " << p.y;
    g.run("click-at " + at.str() + "\ntick 2\n");
    EXPECT_EQ(g.run("store\n"), before);
    EXPECT_EQ(g.run("sounds\n"), "");
    EXPECT_EQ(g.root().info, "");
  }
}

}  // namespace
