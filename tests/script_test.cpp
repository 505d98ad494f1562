// The script driver on the real game: what a pointer outside the stage
// reaches, what the driver refuses, and its command list as the user reads it.
#include <gtest/gtest.h>

#include <fstream>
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
    g.root().status.info = "";
    EXPECT_EQ(g.stage().hitTest(p.x, p.y), nullptr);
    std::ostringstream at;
    at << p.x << " " << p.y;
    g.run("click-at " + at.str() + "\ntick 2\n");
    EXPECT_EQ(g.run("store\n"), before);
    EXPECT_EQ(g.run("sounds\n"), "");
    EXPECT_EQ(g.root().status.info, "");
  }
}

struct Line {
  const char* script;
  const char* said;  // empty: the line runs
};

// Lines a fuzzer or a careless hand writes: each is refused with a message,
// or runs, and none ends the driver.
TEST(Script, OddLinesAreRefusedOrRunButNeverEndTheDriver) {
  const Line cases[] = {
      {"tick 1000001", "'1000001' is more frames than one tick runs (at most 1000000)"},
      {"tick 99999999999999999999999", "'99999999999999999999999' is more frames than one tick runs"},
      {"tick -1", "'-1' is not a count of frames"},
      {"tick 2.5", "'2.5' is not a count of frames"},
      {"tick", "'tick' needs an argument"},
      {"click-at nan 3", "'nan' is not a number"},
      {"click-at 3 inf", "'inf' is not a number"},
      {"click-at 1e999 3", "'1e999' is not a number"},
      {"down-at 3", "'down-at' needs X and Y"},
      {"click-at 1 2 3", "'click-at' needs X and Y"},
      {"store now", "'store' takes no argument"},
      {"click blueLever/hit", "'blueLever/hit' lies outside the stage"},
      {"get nowhere.x", "no object at 'nowhere'"},
      {"tick 0", ""},
      {"click-at 1e300 -1e300", ""},
      {"\ttick\t1 ", ""},
      {"type", ""},
      {"echo", ""},
      {"get .", ""},
      {"frame ", ""},
  };
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  for (const Line& c : cases) {
    SCOPED_TRACE(c.script);
    std::string err;
    int rc = g.runScript(std::string(c.script) + "\n", err);
    if (*c.said) {
      EXPECT_EQ(rc, 2);
      EXPECT_NE(err.find(std::string("script line 1: ") + c.said), std::string::npos) << err;
    } else {
      EXPECT_EQ(rc, 0) << err;
    }
  }
  EXPECT_EQ(g.label(), "k");
}

// docs/script.md's table and --help both list the driver's own commands.
TEST(Script, TheDocsAndTheHelpListTheDriversCommands) {
  std::ifstream doc(std::string(VEILCREST_TEST_ASSETS) + "/../docs/script.md");
  ASSERT_TRUE(doc) << "docs/script.md";
  std::vector<std::string> documented, listed;
  bool inTable = false;
  for (std::string line; std::getline(doc, line);) {
    if (line == "| command | does |") inTable = true;
    else if (inTable && line.rfind("|---", 0) != 0 && line.rfind("| `", 0) == 0) documented.push_back(line);
    else if (inTable && line.rfind("|", 0) != 0) inTable = false;
  }
  for (auto& c : app::Script::commands()) listed.push_back("| `" + c.usage + "` | " + c.help + " |");
  EXPECT_EQ(documented, listed);

  std::string help;
  EXPECT_EQ(runCommand(std::string(VEILCREST_BINARY) + " --help", help), 0);
  std::ostringstream own;
  app::Script::writeHelp(own);
  EXPECT_NE(help.find(own.str()), std::string::npos) << help;
  EXPECT_NE(help.find("  tick N "), std::string::npos) << help;
}

}  // namespace
