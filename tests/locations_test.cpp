// The 48 locations: the move table, the arrows each one holds, the visited
// keys, the levers and the door-gated arrows, on the real library.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "InPlay.h"
#include "MoveTable.h"

namespace {

// Direction that each arrow clip stands for. The clip names can't be trusted for this:
// "leftArrowBtncopy9" goes up and "leftArrowBtncopy8" goes down. The map is also the filter in
// arrowsAt, so an arrow clip left out of it is skipped by the tests that walk the arrows.
const std::map<std::string, std::string> kArrowFollows = {
    {"leftArrowBtncopy9", "up"},  {"leftArrowBtncopy3", "left"},  {"rightArrowcopy", "right"},
    {"leftArrowBtncopy8", "down"}, {"leftArrowBtncopy7", "up"},   {"leftArrowBtncopy5", "up"},
    {"leftArrowBtncopy6", "up"},  {"leftArrowBtncopy4", "left"},  {"rightArrowcopy2", "right"},
    {"rightArrowcopy3", "right"}, {"leftArrowBtncopy2", "down"},
};

// Adds nothing to the fixture; it only gives these tests their own suite name.
class Locations : public InPlay {};

// Looks at the direct children of the root only, so an arrow nested in another clip is not listed.
// Names are returned rather than clip pointers, so the list stays usable while the caller's loop
// moves from room to room.
std::vector<std::string> arrowsAt(GameWorld& g) {
  std::vector<std::string> out;
  for (auto& c : g.stage().root().children())
    if (kArrowFollows.count(c->name())) out.push_back(c->name());
  return out;
}

TEST_F(Locations, EveryPlainArrowFollowsTheMoveTable) {
  int clicked = 0;
  for (const auto& loc : kMoves) {
    goTo(loc.code);
    for (const std::string& arrow : arrowsAt(*g)) {
      // The previous click may have led to another room, so each arrow starts again from its own
      // location.
      goTo(loc.code);
      zooms().gotoAndStop(1);
      // 2 is the value that lets a gated arrow through; these six keys are the ones used by the
      // GateCase list below.
      g->store().set("itm1", 2);  // every door open: gated arrows pass too
      for (const char* k : {"itm3", "itm4", "itm5", "itm14", "itm20"}) g->store().set(k, 2);
      g->run("click " + arrow + "/btn1\n");
      // At "a", for example, "leftArrowBtncopy6" follows "up", so the label must be the up entry
      // of "a", which is "g".
      EXPECT_EQ(g->label(), loc.toward(kArrowFollows.at(arrow))) << loc.code << " " << arrow;
      ++clicked;
    }
  }
  // Keeps the test from passing with nothing checked if arrowsAt comes back empty or short. The
  // level table below lists 108 arrows.
  EXPECT_GT(clicked, 100);
}

TEST_F(Locations, WalkingTheGroundAndUpperFloorsReachesEveryRoomByArrows) {
  // From the start, by clicks alone, every location of the ground, first
  // and second floors is reached but "q", which lies behind the green door.
  std::set<std::string> areaAC;
  // 25 letters less "q" leaves 24 rooms to reach.
  for (char c = 'a'; c <= 'y'; ++c)
    if (c != 'q') areaAC.insert(std::string(1, c));
  // Rooms are marked as seen when they are queued, not when they are visited, so each enters the
  // list at most once and the loop must end.
  std::set<std::string> seen{"k"};
  std::vector<std::string> todo{"k"};
  while (!todo.empty()) {
    std::string here = todo.back();
    todo.pop_back();
    goTo(here);
    for (const std::string& arrow : arrowsAt(*g)) {
      goTo(here);
      zooms().gotoAndStop(1);  // a locked door's view stays open otherwise
      g->run("click " + arrow + "/btn1\n");
      std::string there = g->label();
      // A room outside the set is neither recorded nor walked from, so a route that leaves these
      // floors and comes back doesn't count. A door that stays shut leaves the label at the
      // current room, which is already seen.
      if (areaAC.count(there) && seen.insert(there).second) todo.push_back(there);
    }
  }
  std::set<std::string> reached;
  for (auto& s : seen)
    if (areaAC.count(s)) reached.insert(s);
  EXPECT_EQ(reached, areaAC);
  for (auto& s : areaAC) EXPECT_EQ(g->store().get("po" + s).json(), "1") << s;
}

// The level's table of arrows; those inside a place's done look come with
// their place and are not on the frame itself.
const std::map<std::string, std::set<std::string>> kLevelArrows = {
    {"a", {"leftArrowBtncopy6", "rightArrowcopy"}},
    {"b", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"c", {"leftArrowBtncopy9", "leftArrowBtncopy3", "rightArrowcopy"}},
    {"d", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"e", {"leftArrowBtncopy9", "leftArrowBtncopy3", "rightArrowcopy"}},
    {"f", {"leftArrowBtncopy9", "leftArrowBtncopy3", "rightArrowcopy"}},
    {"g", {"leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"h", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"i", {"leftArrowBtncopy9", "leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"j", {"leftArrowBtncopy9", "leftArrowBtncopy3", "rightArrowcopy"}},
    {"k", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"l", {"leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"m", {"leftArrowBtncopy9", "leftArrowBtncopy3", "leftArrowBtncopy8"}},
    {"n", {"rightArrowcopy"}},
    {"o", {"leftArrowBtncopy9", "leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"p", {"leftArrowBtncopy9", "leftArrowBtncopy3", "rightArrowcopy2", "leftArrowBtncopy8"}},
    {"q", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"r", {"leftArrowBtncopy4", "rightArrowcopy"}},
    {"s", {"leftArrowBtncopy9", "leftArrowBtncopy3", "leftArrowBtncopy8"}},
    {"t", {"rightArrowcopy"}},
    {"u", {"leftArrowBtncopy7", "leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"v", {"leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"w", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"x", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"y", {"leftArrowBtncopy3", "leftArrowBtncopy8"}},
    {"z", {"rightArrowcopy"}},
    {"aa", {"leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"ab", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"ac", {"leftArrowBtncopy3"}},
    {"ad", {"rightArrowcopy", "leftArrowBtncopy8"}},
    {"ae", {"leftArrowBtncopy3", "leftArrowBtncopy8"}},
    {"af", {"rightArrowcopy"}},
    {"ag", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"ah", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"ai", {"leftArrowBtncopy3", "leftArrowBtncopy8"}},
    {"aj", {"leftArrowBtncopy9"}},
    {"ak", {"rightArrowcopy"}},
    {"al", {"leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"am", {"leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy2"}},
    {"an", {"leftArrowBtncopy3", "rightArrowcopy", "leftArrowBtncopy8"}},
    {"ao", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"ap", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"aq", {"leftArrowBtncopy3", "rightArrowcopy"}},
    {"ar", {"leftArrowBtncopy3"}},
    {"as", {"rightArrowcopy"}},
    {"at", {"leftArrowBtncopy5", "leftArrowBtncopy3", "rightArrowcopy3", "leftArrowBtncopy8"}},
    {"au", {"leftArrowBtncopy3"}},
    {"av", {"leftArrowBtncopy8"}},
};

TEST_F(Locations, EachFrameHoldsTheArrowsOfTheLevelTable) {
  for (const auto& loc : kMoves) {
    goTo(loc.code);
    auto arrows = arrowsAt(*g);
    // Compared as sets, so the stacking order of the arrows doesn't matter. A location without a
    // row makes at() throw, which fails the test.
    EXPECT_EQ(std::set<std::string>(arrows.begin(), arrows.end()), kLevelArrows.at(loc.code)) << loc.code;
  }
  goTo("aq");
  // This clip isn't in kArrowFollows, so arrowsAt passes over it and it needs its own check.
  EXPECT_NE(g->stage().find("gotoHit"), nullptr);
}

TEST_F(Locations, ArrivalSetsPoVisitedTargetsAndClearsTheStatusLineButAtAAndB) {
  for (const auto& loc : kMoves) {
    // Set anew before each move, because most arrivals wipe it; "hello" still being there proves
    // that the arrival left the line alone.
    g->root().status.info = "hello";
    goTo(loc.code);
    std::string code = loc.code;
    EXPECT_EQ(g->store().get("po"), code);
    EXPECT_EQ(g->store().get("po" + code), 1);
    EXPECT_EQ(info(), code == "a" || code == "b" ? "hello" : "") << code;
    EXPECT_EQ(g->root().moves.upMove, loc.up);
    EXPECT_EQ(g->root().moves.leftMove, loc.left);
    EXPECT_EQ(g->root().moves.rightMove, loc.right);
    EXPECT_EQ(g->root().moves.downMove, loc.down);
  }
}

TEST_F(Locations, LeversStandAtTheirRoomsAndAreTheSameClipsEverywhere) {
  // Both pointers are taken once and compared after each move: a lever that was rebuilt instead of
  // moved would fail here.
  auto* red = g->stage().find("redLever");
  auto* blue = g->stage().find("blueLever");
  for (const auto& loc : kMoves) {
    goTo(loc.code);
    std::string code = loc.code;
    EXPECT_EQ(g->stage().find("redLever"), red);
    EXPECT_EQ(g->stage().find("blueLever"), blue);
    // Each lever has one room where it stands at its own x; in the other 47 it is parked at
    // 1306.25.
    EXPECT_DOUBLE_EQ(red->x(), code == "ag" ? 545.75 : 1306.25) << code;
    EXPECT_DOUBLE_EQ(blue->x(), code == "am" ? 447.5 : 1306.25) << code;
  }
  // The loop has ended in a room other than "ag", so the script command must read the parked
  // position too.
  EXPECT_EQ(g->run("get redLever.x\n"), "1306.25\n");
}

struct GateCase {
  const char* at;
  const char* arrow;
  const char* key;
  const char* view;
  const char* leadsTo;
};

// Named by where the arrow stands and which it is, in the test names and in
// a failure's "GetParam() =" line.
std::string nameOf(const GateCase& c) { return std::string(c.at) + "_" + c.arrow; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// GateCase.
void PrintTo(const GateCase& c, std::ostream* os) { *os << nameOf(c); }

class GatedArrow : public InPlay, public testing::WithParamInterface<GateCase> {};

TEST_P(GatedArrow, OpensItsDoorUntilTheKeyWasUsedThenPasses) {
  const GateCase& c = GetParam();
  goTo(c.at);
  // Reading the sounds empties the log, so the empty result expected below speaks for the click
  // alone.
  g->run("sounds\n");
  // An unset key and a key at 1 must both keep the door shut; only 2 opens it.
  for (clips::Value v : {clips::Value(), clips::Value(1)}) {
    g->store().set(c.key, v);
    g->run(std::string("click ") + c.arrow + "/btn1\n");
    EXPECT_EQ(g->label(), c.at);
    EXPECT_EQ(g->labelOf("zooms"), c.view);
    EXPECT_TRUE(g->run("sounds\n").empty());
    // The view has to be closed before the next pass, or the second click would meet a view that
    // is already open.
    g->run("click zooms/Symbol158/backBtn\n");
    // A missing zooms clip yields 0, which fails the comparison instead of dereferencing null.
    EXPECT_EQ(g->stage().find("zooms") ? static_cast<clips::Clip*>(g->stage().find("zooms"))->currentFrame() : 0, 1);
  }
  g->store().set(c.key, 2);
  g->run(std::string("click ") + c.arrow + "/btn1\n");
  EXPECT_EQ(g->label(), c.leadsTo);
}

// The last argument builds test names such as "u_leftArrowBtncopy7". The room alone would not do,
// since "at" has two gated arrows and names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Doors, GatedArrow,
                         testing::Values(GateCase{"u", "leftArrowBtncopy7", "itm1", "door1", "aa"},
                                         GateCase{"p", "rightArrowcopy2", "itm4", "door4", "q"},
                                         GateCase{"r", "leftArrowBtncopy4", "itm4", "door4", "q"},
                                         GateCase{"at", "leftArrowBtncopy5", "itm5", "door5", "av"},
                                         GateCase{"at", "rightArrowcopy3", "itm20", "door20", "au"},
                                         GateCase{"am", "leftArrowBtncopy2", "itm3", "door3", "aj"},
                                         GateCase{"a", "leftArrowBtncopy6", "itm14", "door14", "g"}),
                         [](const auto& info) { return nameOf(info.param); });

TEST_F(Locations, TheChuteLeadsToTheHallWhichKeepsTheStatusLine) {
  goTo("aq");
  // Must come after goTo, since arriving at "aq" clears the line; arriving at "a" doesn't, so the
  // message outlives the slide.
  g->root().status.info = "You slide down the chute.";
  g->run("click gotoHit/btn1\n");
  EXPECT_EQ(g->label(), "a");
  EXPECT_EQ(info(), "You slide down the chute.");
}

}  // namespace
