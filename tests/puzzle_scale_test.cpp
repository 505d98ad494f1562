// The balance scale at "ab": six weights between the tray and the two pans,
// the pans' heights, the jewel with the red gem while four or more weights
// balance, the kept arrangement, and the solved view the memory board opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "InPlay.h"

namespace {

const std::string kView = "zooms/scalePuzzle";
// Index 0 is only filler, because weights are numbered from 1. The six values are all different,
// which is what lets weightOf and the std::find checks below identify a weight by its value.
constexpr int kValue[] = {0, 12, 9, 7, 4, 3, 2};  // by weight number

// Weight numbers by value, to write the cases as the player reads them.
int weightOf(int value) {
  for (int k = 1; k <= 6; ++k)
    if (kValue[k] == value) return k;
  // No weight has this value. Number 0 names no real weight, so the cases must use only values
  // listed in kValue.
  return 0;
}

// Drives the scale through clicks and reads the result from two sides, the clips on show and the
// keys in the store. The constructor leaves the view closed, so each test calls open() itself.
class BalanceScale : public PuzzleView {
 protected:
  BalanceScale() : PuzzleView({"ab", "click _btnPresss1copy8/btn1", "scale", kView}) {}
  void click(const std::string& path) { g->run("click " + kView + "/" + path + "\n"); }
  void clickWeight(int k) { click("freeWeight" + std::to_string(k)); }
  // The selector has two frames, 1 for the left pan and 2 for the right, and a click flips it.
  // Clicking only when the frame differs keeps a repeated call from turning it away again.
  void point(int side) {
    if (frameOf("handMc") != side) click("handMc");
  }
  // Puts weights (by value) on the left pan, then on the right one.
  void put(const std::vector<int>& left, const std::vector<int>& right) {
    // The weights named must be in the tray, since a click on a placed weight takes it off
    // instead. The selector is left at 2 afterwards, even when the right list is empty.
    point(1);
    for (int v : left) clickWeight(weightOf(v));
    point(2);
    for (int v : right) clickWeight(weightOf(v));
  }
  bool jewel() { return at("jewel").visible(); }
  bool onPan(const char* pan, int k) { return at(std::string(pan) + "/scales/w" + std::to_string(k)).visible(); }
  double po(const char* key) { return g->store().get(key).number(); }
  // Every weight back to the tray, by clicks.
  void clearPans() {
    // freeWeightN is 1 while weight N lies on a pan. Without this check a weight still in the tray
    // would be put on a pan by the click.
    for (int k = 1; k <= 6; ++k)
      if (g->store().get("freeWeight" + std::to_string(k)) == 1) clickWeight(k);
  }
  void expectEmpty() {
    EXPECT_EQ(po("scale1Po"), 12);
    EXPECT_EQ(po("scale2Po"), 12);
    EXPECT_EQ(po("weightsUsed"), 0);
    EXPECT_EQ(frameOf("scaleL"), 12);
    EXPECT_EQ(frameOf("scaleR"), 12);
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(at("freeWeight" + std::to_string(k)).alpha(), 1) << k;
      EXPECT_FALSE(onPan("scaleL", k)) << k;
      EXPECT_FALSE(onPan("scaleR", k)) << k;
    }
    EXPECT_FALSE(jewel());
  }
};

TEST_F(BalanceScale, TheFirstShowingWritesTheDefaultsAndShowsEmptyLevelPans) {
  open();
  auto& s = g->store();
  EXPECT_EQ(s.get("handPoint"), 1);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(s.get("weight" + std::to_string(k)), 0);
    EXPECT_EQ(s.get("freeWeight" + std::to_string(k)), 0);
  }
  expectEmpty();
  EXPECT_EQ(frameOf("handMc"), 1);
}

TEST_F(BalanceScale, PansFollowTheLoadsAndTheJewelNeedsFourWeightsInBalance) {
  open();
  struct Case {
    std::vector<int> left, right;
    // leftPo is 12 plus the left load minus the right load: {4} against {7} gives 12 + 4 - 7 = 9.
    // The frames are the two positions held within 1 to 24, so all six weights on the left give 49
    // and -25 but show frames 24 and 1.
    int leftPo, leftFrame, rightFrame;
    bool jewel;
  };
  const Case cases[] = {
      {{12}, {}, 24, 24, 1, false},
      {{}, {12}, 0, 1, 24, false},
      {{12, 9, 7, 4, 3, 2}, {}, 49, 24, 1, false},
      {{}, {12, 9, 7, 4, 3, 2}, -25, 1, 24, false},
      {{4}, {7}, 9, 9, 15, false},
      // level, but fewer than four weights
      {{9}, {7, 2}, 12, 12, 12, false},
      {{12}, {9, 3}, 12, 12, 12, false},
      {{7}, {4, 3}, 12, 12, 12, false},
      // the six arrangements that show the jewel, and the same swapped
      {{9}, {4, 3, 2}, 12, 12, 12, true},
      {{9, 2}, {7, 4}, 12, 12, 12, true},
      {{12}, {7, 3, 2}, 12, 12, 12, true},
      {{12, 4}, {9, 7}, 12, 12, 12, true},
      {{12, 2}, {7, 4, 3}, 12, 12, 12, true},
      {{12, 3}, {9, 4, 2}, 12, 12, 12, true},
      {{4, 3, 2}, {9}, 12, 12, 12, true},
      {{9, 4, 2}, {12, 3}, 12, 12, 12, true},
      // four or more, not level
      {{12, 9}, {7, 4}, 22, 22, 2, false},
  };
  for (const Case& c : cases) {
    std::string name = ::testing::PrintToString(c.left) + " vs " + ::testing::PrintToString(c.right);
    put(c.left, c.right);
    EXPECT_EQ(po("scale1Po"), c.leftPo) << name;
    // The pans mirror each other around 12, so the right position follows from the left one: 9
    // goes with 15, and 49 with -25.
    EXPECT_EQ(po("scale1Po") + po("scale2Po"), 24) << name;
    EXPECT_EQ(po("weightsUsed"), double(c.left.size() + c.right.size())) << name;
    EXPECT_EQ(frameOf("scaleL"), c.leftFrame) << name;
    EXPECT_EQ(frameOf("scaleR"), c.rightFrame) << name;
    EXPECT_EQ(jewel(), c.jewel) << name;
    for (int k = 1; k <= 6; ++k) {
      bool left = std::find(c.left.begin(), c.left.end(), kValue[k]) != c.left.end();
      bool right = std::find(c.right.begin(), c.right.end(), kValue[k]) != c.right.end();
      EXPECT_EQ(g->store().get("weight" + std::to_string(k)), left ? 1 : right ? 2 : 0) << name << " w" << k;
      EXPECT_EQ(onPan("scaleL", k), left) << name << " w" << k;
      EXPECT_EQ(onPan("scaleR", k), right) << name << " w" << k;
      EXPECT_EQ(at("freeWeight" + std::to_string(k)).alpha(), left || right ? 0.5 : 1) << name << " w" << k;
    }
    // All cases share one open view, so a weight left behind would be taken off, not placed, by
    // the next put().
    clearPans();
    expectEmpty();
  }
  EXPECT_EQ(g->root().status.info, "");
}

TEST_F(BalanceScale, TakingAnyWeightOffHidesTheJewelAndTheSelectorMovesNothing) {
  open();
  // One weight from the left pan and three from the right. put() leaves the selector at 2 and the
  // click below turns it to 1, so 4, 3 and 2 are taken off while it points at the other pan.
  for (int off : {9, 4, 3, 2}) {
    put({9}, {4, 3, 2});
    ASSERT_TRUE(jewel());
    // whatever the selector points at, a placed weight goes back to the tray
    click("handMc");
    clickWeight(weightOf(off));
    EXPECT_FALSE(jewel()) << off;
    EXPECT_EQ(g->store().get("freeWeight" + std::to_string(weightOf(off))), 0) << off;
    clearPans();
  }
  put({7}, {});
  ASSERT_EQ(frameOf("handMc"), 2);
  click("handMc");
  EXPECT_EQ(frameOf("handMc"), 1);
  EXPECT_EQ(g->store().get("handPoint"), 1);
  click("handMc");
  EXPECT_EQ(frameOf("handMc"), 2);
  EXPECT_EQ(g->store().get("handPoint"), 2);
  EXPECT_EQ(g->store().get("weight3"), 1);
  EXPECT_TRUE(onPan("scaleL", 3));
  EXPECT_FALSE(onPan("scaleR", 3));
  // Value 3 is weight 5. With 7 already on the left it lands on the right, giving 12 + 7 - 3 = 16.
  clickWeight(weightOf(3));
  EXPECT_EQ(g->store().get("weight5"), 2);
  EXPECT_EQ(po("scale1Po"), 16);
}

TEST_F(BalanceScale, ReopeningRestoresTheWholeArrangement) {
  open();
  put({12, 2}, {7, 4, 3});
  click("handMc");  // back to the left pan
  ASSERT_TRUE(jewel());
  close();
  // Leaving "ab" and coming back means the arrangement has to be rebuilt from the store.
  g->root().clip.gotoAndStop("aa");
  g->root().clip.gotoAndStop("ab");
  open();
  EXPECT_TRUE(jewel());
  EXPECT_EQ(frameOf("handMc"), 1);
  EXPECT_EQ(frameOf("scaleL"), 12);
  for (int k = 1; k <= 6; ++k) {
    int where = g->store().get("weight" + std::to_string(k)).number();
    EXPECT_EQ(onPan("scaleL", k), where == 1) << k;
    EXPECT_EQ(onPan("scaleR", k), where == 2) << k;
    EXPECT_EQ(at("freeWeight" + std::to_string(k)).alpha(), where == 0 ? 1 : 0.5) << k;
  }
  // Without the 12 the left pan holds 2 against 14, so its position is 12 + 2 - 14 = 0, shown as
  // frame 1, and the right one is 24.
  clickWeight(weightOf(12));
  close();
  open();
  EXPECT_FALSE(jewel());
  EXPECT_EQ(frameOf("scaleL"), 1);
  EXPECT_EQ(frameOf("scaleR"), 24);
  EXPECT_EQ(po("scale1Po"), 0);
}

TEST_F(BalanceScale, TheJewelHoldsTheRedGem) {
  open();
  put({12}, {7, 3, 2});
  ASSERT_TRUE(jewel());
  g->run("down " + kView + "/jewel/Item_12copy/itm\n");
  EXPECT_EQ(g->store().get("itm12"), 1);
  EXPECT_EQ(g->store().get("slot1"), "itm12");
}

TEST_F(BalanceScale, TheBoardsSolvedFlagOpensTheSolvedViewWithTheCrystalBall) {
  open();
  // 12 against 7 + 3 + 2 is level with four weights, so the stored arrangement would show the
  // jewel if the flag did not take precedence.
  put({12}, {7, 3, 2});
  close();
  g->store().set("scaleSolve", 1);
  auto before = g->store().data();
  open();
  EXPECT_EQ(g->stage().find(kView)->property("frame").number(), 2);
  // In the solved view the pans and the jewel do not exist at all, rather than being hidden, so
  // jewel() and onPan() have no clip to read here.
  EXPECT_EQ(g->stage().find(kView + "/scaleL"), nullptr);
  EXPECT_EQ(g->stage().find(kView + "/jewel"), nullptr);
  // Showing the solved view writes nothing, so the weights stay stored as they were placed.
  EXPECT_EQ(g->store().data(), before);
  g->run("down " + kView + "/Item_18/itm\n");
  EXPECT_EQ(g->store().get("itm18"), 1);
  // The red gem can still be taken here, but it now sits directly in the view instead of inside
  // the jewel clip.
  g->run("down " + kView + "/Item_12copy/itm\n");
  EXPECT_EQ(g->store().get("itm12"), 1);
}

}  // namespace
