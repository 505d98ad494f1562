// The safe at "g": a forty-number dial turned by two pushes, numbers taken
// at the reversals, and the handle that tries 13, 26, 6; on the real library
// and through the real opener.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InPlay.h"

namespace {

constexpr const char* kView = "zooms/safePanel12";
constexpr const char* kOpened = "You opened the safe!";
constexpr const char* kWrong = "That wasn't right.";

struct Safe : PuzzleView {
  Safe() : PuzzleView({"g", "click zoomHitcopy2/hit", "safe", kView}) { open(); }

  void turn(const char* button, int clicks) {
    std::string lines;
    for (int i = 0; i < clicks; ++i) lines += std::string("click ") + kView + "/" + button + "\n";
    g->run(lines);
  }
  void left(int clicks) { turn("btnl", clicks); }
  void right(int clicks) { turn("btnr", clicks); }
  std::string tryHandle() {
    g->root().status.info = "";
    g->run(std::string("click ") + kView + "/handle\n");
    return g->root().status.info;
  }

  clips::Clip& view() { return static_cast<clips::Clip&>(*found(kView)); }
  double dialRotation() { return at("dial").rotation(); }
};

TEST_F(Safe, TheShortestWayOpensItAndItStaysOpen) {
  left(13);
  EXPECT_EQ(key("loc"), 13);
  EXPECT_EQ(key("dc1"), 0);
  right(27);
  EXPECT_EQ(key("dc1"), 13);
  EXPECT_EQ(key("loc"), 26);
  left(20);
  EXPECT_EQ(key("dc2"), 26);
  EXPECT_EQ(key("loc"), 6);
  g->run("sounds\n");
  EXPECT_EQ(tryHandle(), kOpened);
  EXPECT_EQ(key("safe1"), 1);
  EXPECT_EQ(view().currentFrame(), 2);
  EXPECT_EQ(g->run("sounds\n"), "");  // opening has no sound of its own

  reopen();
  EXPECT_EQ(view().currentFrame(), 2);
  EXPECT_EQ(g->stage().find(std::string(kView) + "/btnl"), nullptr);
  // The green key lies inside.
  g->run(std::string("down ") + kView + "/Item_4/itm\n");
  EXPECT_EQ(key("itm4"), 1);
}

TEST_F(Safe, TheFinalNumberMayBeReachedTurningEitherWay) {
  left(13);
  right(27);
  left(1);  // records 26, the dial goes on to 27
  ASSERT_EQ(key("dc2"), 26);
  right(21);
  EXPECT_EQ(key("loc"), 6);
  EXPECT_EQ(tryHandle(), kOpened);
}

TEST_F(Safe, TheDialTurnsNineDegreesANumberAndWrapsBothWays) {
  EXPECT_EQ(dialRotation(), 0);
  right(1);
  EXPECT_EQ(key("loc"), 39);
  EXPECT_DOUBLE_EQ(dialRotation(), 9);
  left(2);
  EXPECT_EQ(key("loc"), 1);
  EXPECT_DOUBLE_EQ(std::fmod(dialRotation() + 360, 360), 351);
  left(39);
  EXPECT_EQ(key("loc"), 0);
  EXPECT_DOUBLE_EQ(std::fmod(dialRotation() + 360, 360), 0);
}

TEST_F(Safe, WrongAttemptsAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    int l1, r, l2;  // clicks left, then right, then left; 0 for none
  };
  const Case cases[] = {
      {"untouched", 0, 0, 0},
      {"one direction only, all the way round", 40, 0, 0},
      {"reversed at 14", 14, 28, 20},
      {"the second number one off", 13, 26, 21},
      {"the last number one off", 13, 27, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reopen();
    left(c.l1);
    right(c.r);
    left(c.l2);
    auto before = g->store().data();
    double rotation = dialRotation();
    EXPECT_EQ(tryHandle(), kWrong);
    EXPECT_EQ(g->store().data(), before);
    EXPECT_EQ(dialRotation(), rotation);
    EXPECT_EQ(view().currentFrame(), 1);
  }
}

TEST_F(Safe, AWrongFirstNumberHoldsUntilTheViewIsShownAgain) {
  left(14);
  right(1);
  ASSERT_EQ(key("dc1"), 14);
  // The rest of the combination, right from here on, does not undo it.
  right(40);  // round to 13
  left(13);   // takes 13 as the second number
  right(20);
  EXPECT_EQ(key("dc1"), 14);
  EXPECT_EQ(key("dc2"), 13);
  EXPECT_EQ(key("loc"), 6);
  EXPECT_EQ(tryHandle(), kWrong);
  reopen();
  EXPECT_EQ(key("dc1"), 0);
  EXPECT_EQ(key("dc2"), 0);
  EXPECT_EQ(key("loc"), 0);
  EXPECT_EQ(dialRotation(), 0);
  left(13);
  right(27);
  left(20);
  EXPECT_EQ(tryHandle(), kOpened);
}

TEST_F(Safe, ReversalsRecordOnlyInTheirOrder) {
  // Right first, then left: no first number yet, so nothing is taken.
  right(3);
  left(5);
  EXPECT_EQ(key("dc1"), 0);
  EXPECT_EQ(key("dc2"), 0);
  reopen();
  // Reversing from left to right at 0 records nothing; the next one does.
  left(40);
  right(1);
  EXPECT_EQ(key("dc1"), 0);
  left(14);  // from 39 to 13
  right(1);
  EXPECT_EQ(key("dc1"), 13);
  EXPECT_EQ(key("dialDir"), 1);
}

TEST_F(Safe, TheFirstTurnAfterAShowingRecordsNothingWhateverTheLastDirectionWas) {
  left(5);
  ASSERT_EQ(key("dialDir"), 2);
  reopen();
  EXPECT_EQ(key("dialDir"), 2);  // carried over
  right(1);
  EXPECT_EQ(key("dc1"), 0);  // the dial was at 0
  EXPECT_EQ(key("loc"), 39);
}

}  // namespace
