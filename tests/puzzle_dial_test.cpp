// The dial puzzle at "z": three wheels turned only by the lever, by the
// steps of the chosen mode, on the real library and through the real opener.
#include <gtest/gtest.h>

#include <array>

#include "InPlay.h"

namespace {

using Wheels = std::array<int, 3>;

constexpr const char* kView = "zooms/dialPuzzle";
constexpr const char* kPulled = "You pulled the lever.";

struct DialPuzzle : PuzzleView {
  // A frame to look after opening: the view's new lever rests on its frame 1
  // through the display frame of the click that built it.
  DialPuzzle() : PuzzleView({"z", "click _btnPresss1copy2/btn1", "dialPuzzle", kView}) {
    open();
    tick(1);
  }
  void leave() { close(); }

  // A pull, then long enough for the lever to come back to rest.
  void pull() { g->run(std::string("click ") + kView + "/lever\ntick 30\n"); }
  void switchMode() { g->run(std::string("click ") + kView + "/leverPull1copy/playHit/btn1\ntick 6\n"); }
  void setMode(int mode) {
    while (!(g->store().get("dialPo") == mode)) switchMode();
  }

  // The stored numbers; each wheel must also stand at its stored label.
  Wheels wheels() {
    Wheels n{};
    for (int i = 0; i < 3; ++i) {
      std::string d = "dial" + std::to_string(i + 1);
      n[i] = static_cast<int>(g->store().get(d + "N").number());
      EXPECT_EQ(g->store().get(d), "po" + std::to_string(n[i])) << d;
      EXPECT_EQ(g->labelOf(std::string(kView) + "/" + d), "po" + std::to_string(n[i])) << d;
      EXPECT_FALSE(wheel(i + 1).playing()) << d;
    }
    return n;
  }
  // Puts the wheels at a setting for a test of the steps (the view shows
  // nothing but the reset, so the keys are set behind its back).
  void place(const Wheels& n) {
    for (int i = 0; i < 3; ++i) {
      std::string d = "dial" + std::to_string(i + 1);
      g->store().set(d + "N", n[i]);
      g->store().set(d, "po" + std::to_string(n[i]));
      wheel(i + 1).gotoAndStop("po" + std::to_string(n[i]));
    }
  }
  clips::Clip& wheel(int n) { return clipAt("dial" + std::to_string(n)); }
  clips::Clip& view() { return static_cast<clips::Clip&>(*found(kView)); }
  clips::Clip& lever() { return clipAt("lever"); }
  clips::Clip& selector() { return clipAt("leverPull1copy"); }
  bool jewel() { return at("jewel").visible(); }
  bool collectPlayed() { return collects() > 0; }
};

TEST_F(DialPuzzle, FirstShowingOfAGameResetsTheWheelsAndSetsModeOne) {
  EXPECT_EQ(wheels(), (Wheels{4, 2, 6}));
  EXPECT_FALSE(jewel());
  EXPECT_EQ(view().currentFrame(), 1);
  EXPECT_EQ(selector().currentFrame(), 1);
  EXPECT_EQ(g->store().get("dialPo"), 1);
  EXPECT_EQ(g->store().get("leverMoving"), false);
  EXPECT_TRUE(g->store().get("dialPuzzle").undefined());
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(wheel(n).behaviour()->member("n"), n);
}

TEST_F(DialPuzzle, OnePullInModeOneAndOneInModeTwoSolveItInEitherOrder) {
  struct Case {
    int first, second;
    Wheels between;
  };
  for (const Case& c : {Case{1, 2, {6, 4, 1}}, Case{2, 1, {5, 5, 6}}}) {
    SCOPED_TRACE(c.first);
    g->store().set("dial1N", 1);  // no longer solved: the showing starts over
    reopen();
    setMode(c.first);
    g->run("sounds\n");
    g->root().status.info = "";
    pull();
    EXPECT_EQ(g->root().status.info, kPulled);
    EXPECT_TRUE(collectPlayed());
    EXPECT_EQ(wheels(), c.between);
    EXPECT_FALSE(jewel());
    setMode(c.second);
    pull();
    EXPECT_EQ(wheels(), (Wheels{7, 7, 1}));
    EXPECT_TRUE(jewel());
  }
  // The reward inside the opened hatch is the magic wand.
  g->run(std::string("click ") + kView + "/jewel/Item_29/itm\n");
  EXPECT_EQ(g->store().get("itm29"), 1);
}

TEST_F(DialPuzzle, TheJewelChangesAtOnceWhileTheWheelsStillTurn) {
  place({5, 5, 6});  // mode 1 turns this to (7, 7, 1)
  g->run(std::string("click ") + kView + "/lever\n");
  EXPECT_TRUE(jewel());
  EXPECT_TRUE(wheel(1).playing());
  g->run("tick 30\n");
  EXPECT_EQ(wheels(), (Wheels{7, 7, 1}));
}

TEST_F(DialPuzzle, AShowingResetsAnUnsolvedSettingButKeepsASolvedOneAndTheMode) {
  pull();  // mode 1: (6, 4, 1)
  setMode(2);
  reopen();
  EXPECT_EQ(wheels(), (Wheels{4, 2, 6}));
  EXPECT_EQ(g->store().get("dialPo"), 2);
  EXPECT_EQ(selector().currentLabel() ? *selector().currentLabel() : "", "po2");
  EXPECT_FALSE(jewel());

  pull();  // mode 2: (5, 5, 6)
  setMode(1);
  pull();
  ASSERT_EQ(wheels(), (Wheels{7, 7, 1}));
  reopen();
  EXPECT_EQ(wheels(), (Wheels{7, 7, 1}));
  EXPECT_TRUE(jewel());

  // Solving is not final: a pull turns away, and the next showing resets.
  pull();
  EXPECT_EQ(wheels(), (Wheels{1, 1, 4}));
  EXPECT_FALSE(jewel());
  reopen();
  EXPECT_EQ(wheels(), (Wheels{4, 2, 6}));
}

TEST_F(DialPuzzle, AfterTheFirstPullTheViewOpensOnItsSecondFrameStillPlayable) {
  pull();
  EXPECT_EQ(g->store().get("dialPuzzle"), 2);
  reopen();
  EXPECT_EQ(view().currentFrame(), 2);
  EXPECT_FALSE(view().playing());
  EXPECT_EQ(wheels(), (Wheels{4, 2, 6}));
  pull();
  EXPECT_EQ(wheels(), (Wheels{6, 4, 1}));
  setMode(2);
  pull();
  EXPECT_EQ(wheels(), (Wheels{7, 7, 1}));
  EXPECT_TRUE(jewel());
  reopen();
  EXPECT_EQ(view().currentFrame(), 2);
  EXPECT_TRUE(jewel());
}

TEST_F(DialPuzzle, StepsWrapWithinOneToEight) {
  struct Case {
    int mode;
    Wheels from, to;
  };
  // A sum above 8 loses 8, so 8 + 3 = 11 becomes 3 while 6 + 2 = 8 would stay 8. Mode 3 moves only
  // the third wheel, by one.
  const Case cases[] = {
      {1, {4, 2, 8}, {6, 4, 3}},  // wheel 3: 8 + 3
      {1, {4, 2, 6}, {6, 4, 1}},  // wheel 3: 6 + 3
      {3, {4, 2, 8}, {4, 2, 1}},  // wheel 3: 8 + 1
      {2, {4, 7, 6}, {5, 2, 6}},  // wheel 2: 7 + 3
      {1, {7, 7, 1}, {1, 1, 4}},  // away from the solution
      {1, {8, 8, 8}, {2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.from[0] << c.from[1] << c.from[2]);
    setMode(c.mode);
    // Comes after setMode and sets all three wheels, so no row depends on where the one before it
    // ended.
    place(c.from);
    pull();
    EXPECT_EQ(wheels(), c.to);
    EXPECT_EQ(jewel(), c.to == (Wheels{7, 7, 1}));
  }
}

TEST_F(DialPuzzle, FullCyclesBringTheWheelsBack) {
  setMode(3);
  for (int i = 0; i < 8; ++i) pull();
  EXPECT_EQ(wheels(), (Wheels{4, 2, 6}));
  setMode(1);
  // Four pulls of 2 make a full round of 8 for the first two wheels. The third moves 12 and ends
  // on 2, so it is left unchecked.
  for (int i = 0; i < 4; ++i) pull();
  EXPECT_EQ(wheels()[0], 4);
  EXPECT_EQ(wheels()[1], 2);
}

TEST_F(DialPuzzle, TheLeverRefusesAPullWhileItMoves) {
  g->run(std::string("click ") + kView + "/lever\ntick 1\n");
  ASSERT_EQ(lever().currentFrame(), 2);
  EXPECT_EQ(g->store().get("leverMoving"), true);
  for (int frame : {2, 15, 29}) {
    if (int ahead = frame - lever().currentFrame(); ahead > 0) g->run("tick " + std::to_string(ahead) + "\n");
    ASSERT_EQ(lever().currentFrame(), frame);
    g->run("sounds\n");
    g->root().status.info = "";
    auto before = g->store().data();
    g->run(std::string("click ") + kView + "/lever\n");
    EXPECT_EQ(g->root().status.info, "") << frame;
    EXPECT_FALSE(collectPlayed()) << frame;
    EXPECT_EQ(g->store().data(), before) << frame;
  }
  g->run("tick 1\n");
  EXPECT_EQ(lever().currentFrame(), 1);
  EXPECT_EQ(g->store().get("leverMoving"), false);
  EXPECT_EQ(wheels(), (Wheels{6, 4, 1}));  // the one pull that was taken
}

TEST_F(DialPuzzle, APullCutShortByLeavingLeavesTheLeverFreeNextTime) {
  g->run(std::string("click ") + kView + "/lever\ntick 5\n");
  ASSERT_EQ(g->store().get("leverMoving"), true);
  reopen();
  EXPECT_EQ(g->store().get("leverMoving"), false);
  EXPECT_EQ(lever().currentFrame(), 1);
  g->root().status.info = "";
  pull();
  EXPECT_EQ(g->root().status.info, kPulled);
}

TEST_F(DialPuzzle, TheSwitchCyclesThroughTheModesWithoutTurningAWheel) {
  for (int mode : {2, 3, 1}) {
    switchMode();
    EXPECT_EQ(g->store().get("dialPo"), mode);
    EXPECT_FALSE(selector().playing());
  }
  EXPECT_EQ(selector().currentFrame(), 1);
  EXPECT_EQ(wheels(), (Wheels{4, 2, 6}));
}

TEST_F(DialPuzzle, APullWhileTheSwitchMovesUsesTheModeItLeaves) {
  g->run(std::string("click ") + kView + "/leverPull1copy/playHit/btn1\ntick 2\n");
  ASSERT_TRUE(selector().playing());
  pull();
  EXPECT_EQ(g->store().get("dialPo"), 2);
  EXPECT_EQ(wheels(), (Wheels{6, 4, 1}));  // mode 1's steps
}

}  // namespace
