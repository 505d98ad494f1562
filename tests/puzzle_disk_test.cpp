// The disk puzzle at "x": eight disks of thirteen positions, the jewel with
// the blue key while all eight stand at the code, and the kept setting.
#include <gtest/gtest.h>

#include <array>

#include "InPlay.h"

namespace {

// Entry n - 1 is the position disk n must reach. Counted from 1, the presses needed are 3 + 12 + 4
// + 10 + 3 + 7 + 5 + 8 = 52.
constexpr std::array<int, 8> kTarget = {4, 13, 5, 11, 4, 8, 6, 9};
const std::string kView = "zooms/DiskPuzzle_8";

// The same name is a disk's key in the store and its clip inside the view.
std::string disk(int n) { return "disk" + std::to_string(n); }

class DiskPuzzle : public PuzzleView {
 protected:
  // The view is not opened here, so a test can put a setting in the store before its first open().
  DiskPuzzle() : PuzzleView({"x", "click _btnPresss1copy_722/btn1", "diskPuzzle", kView}) {}
  void press(int n, int times = 1) {
    for (int i = 0; i < times; ++i) g->run("down " + kView + "/" + disk(n) + "\n");
  }
  int shown(int n) { return frameOf(disk(n)); }
  bool jewel() { return at("jewel").visible(); }
  // Writes the keys alone and moves no clip, so the tests call it before open().
  void storeSetting(const std::array<int, 8>& s) {
    for (int n = 1; n <= 8; ++n) g->store().set(disk(n), s[n - 1]);
  }
};

TEST_F(DiskPuzzle, FirstShowingStartsEveryDiskAtOneWithNoJewel) {
  open();
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(g->store().get(disk(n)), 1) << n;
    EXPECT_EQ(shown(n), 1) << n;
  }
  EXPECT_FALSE(jewel());
}

TEST_F(DiskPuzzle, FiftyTwoPressesInAnyOrderShowTheJewelOnTheLastOne) {
  open();
  std::array<int, 8> left{};
  for (int n = 0; n < 8; ++n) left[n] = kTarget[n] - 1;
  int presses = 0;
  // Round the ring one press at a time, so every disk is part-way for long.
  for (bool any = true; any;) {
    any = false;
    for (int n = 8; n >= 1; --n) {
      if (left[n - 1] == 0) continue;
      // Checked ahead of each press, so the jewel must stay hidden after 0 to 51 presses. Disk 2
      // needs the most, 12, and makes the last press alone.
      EXPECT_FALSE(jewel()) << "after " << presses;
      press(n);
      --left[n - 1];
      ++presses;
      any = true;
    }
  }
  EXPECT_EQ(presses, 52);
  EXPECT_TRUE(jewel());
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(shown(n), kTarget[n - 1]);
  EXPECT_EQ(g->root().status.info, "");  // the jewel is the whole effect

  g->run("click " + kView + "/jewel/Item_3/itm\n");
  EXPECT_EQ(g->store().get("itm3"), 1);
  EXPECT_EQ(g->store().get("slot1"), "itm3");
}

TEST_F(DiskPuzzle, ADiskWrapsFromThirteenToOneAndTwelveMorePressesComeBack) {
  storeSetting(kTarget);
  open();
  ASSERT_TRUE(jewel());
  press(2);  // disk 2 stands at 13
  EXPECT_EQ(g->store().get("disk2"), 1);
  EXPECT_EQ(shown(2), 1);
  EXPECT_FALSE(jewel());
  // The press above took disk 2 from 13 to 1; eleven more reach 12, one short of its place in the
  // code.
  press(2, 11);
  EXPECT_EQ(shown(2), 12);
  EXPECT_FALSE(jewel());
  press(2);
  EXPECT_EQ(g->store().get("disk2"), 13);
  EXPECT_TRUE(jewel());
}

TEST_F(DiskPuzzle, ASettingOneDiskOffKeepsTheJewelHidden) {
  for (int off = 1; off <= 8; ++off) {
    auto s = kTarget;
    // One position on, with the wrap: 4 becomes 5, and disk 2's 13 becomes 1.
    s[off - 1] = s[off - 1] % 13 + 1;
    storeSetting(s);
    open();
    EXPECT_FALSE(jewel()) << "disk " << off << " off";
    close();
  }
}

TEST_F(DiskPuzzle, ReopeningShowsTheKeptSettingAndTurnsOnePositionAPress) {
  storeSetting(kTarget);
  open();
  EXPECT_TRUE(jewel());  // at once, with no press
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(shown(n), kTarget[n - 1]);
  for (int i = 0; i < 3; ++i) {
    close();
    open();
  }
  // Disk 5 stood at 4. A single step to 5 shows that the repeated openings did not add up to
  // several turns a press.
  press(5);
  EXPECT_EQ(g->store().get("disk5"), 5);
  EXPECT_EQ(shown(5), 5);
  EXPECT_FALSE(jewel());
  close();
  // Leaving the location and coming back must keep the setting too, not just closing the view.
  g->root().clip.gotoAndStop("w");
  g->root().clip.gotoAndStop("x");
  open();
  EXPECT_EQ(shown(5), 5);
}

TEST_F(DiskPuzzle, AClickTurnsADiskOnceOnItsPointerDown) {
  open();
  g->run("click " + kView + "/disk1\n");  // its pointer down turns it, the release adds nothing
  EXPECT_EQ(g->store().get("disk1"), 2);
}

TEST_F(DiskPuzzle, AKeyThatHoldsNoPositionStartsAgainFromOne) {
  storeSetting(kTarget);
  // One key holds text and the other a number above 13; both must come back as 1 while the other
  // disks keep theirs.
  g->store().set("disk3", "five");
  g->store().set("disk6", 40);
  open();
  EXPECT_EQ(shown(3), 1);
  EXPECT_EQ(g->store().get("disk3"), 1);
  EXPECT_EQ(g->store().get("disk6"), 1);
  press(3);
  EXPECT_EQ(g->store().get("disk3"), 2);
  EXPECT_EQ(g->store().get("disk1"), 4);  // the rest kept
}

TEST(DiskPuzzleRelaunch, TheSettingSurvivesLeavingTheGame) {
  TempDir dir;
  {
    GameWorld g(dir.path);
    g.playToRun();
    g.root().clip.gotoAndStop("x");
    g.run("click _btnPresss1copy_722/btn1\ndown " + kView + "/disk7\ndown " + kView + "/disk7\n");
    // Flushed before this world is destroyed at the end of the block; the second world starts from
    // the same directory.
    g.stage().flush();
  }
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  ASSERT_EQ(g.label(), "x");
  g.run("click _btnPresss1copy_722/btn1\n");
  // Two presses from 1 give 3, while disk 1, never pressed, is still at 1.
  EXPECT_EQ(g.stage().find(kView + "/disk7")->property("frame").number(), 3);
  EXPECT_EQ(g.stage().find(kView + "/disk1")->property("frame").number(), 1);
}

}  // namespace
