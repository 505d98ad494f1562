// The book lock, opened from the old book's backpack slot: nine blocks of
// twelve faces, the lever that tests them, and the book open for good.
#include <gtest/gtest.h>

#include <array>

#include "InPlay.h"

namespace {

// Entry n - 1 is the face that block n must show. Blocks start on face 1, so each needs one press
// less than its number here.
constexpr std::array<int, 9> kOpening = {6, 3, 8, 2, 3, 1, 5, 7, 4};
constexpr const char* kWorked = "That worked!!";
constexpr const char* kWrong = "That wasn't right.";
const std::string kView = "zooms/bookMain";

std::string block(int n) { return "blockz" + std::to_string(n); }

class BookLock : public PuzzleView {
 protected:
  // The base is told how the view is reached: a press on slot 3 opens it. The book has to be in
  // that slot before a test calls open(), so the body puts it there.
  BookLock() : PuzzleView({nullptr, "down backpack/slot3", "book", kView}) {
    g->store().set("itm2", 1);
    g->store().set("slot3", "itm2");
    g->store().set("slot3Item", "Old book");
  }
  // Each press is a command of its own, by pointer down alone, and moves the block on by one face.
  void turn(int n, int times = 1) {
    for (int i = 0; i < times; ++i) g->run("down " + kView + "/" + block(n) + "\n");
  }
  void pull() { g->run("down " + kView + "/lever\n"); }
  int face(int n) { return frameOf(block(n)); }
  int viewFrame() { return found(kView)->property("frame").number(); }
  // Writes the faces straight to the store without turning a block, for settings that would take
  // many presses.
  void storeSetting(const std::array<int, 9>& s) {
    for (int n = 1; n <= 9; ++n) g->store().set(block(n), s[n - 1]);
  }
};

TEST_F(BookLock, FirstShowingWritesFaceOneAndTheLeverThereIsWrong) {
  open();
  EXPECT_EQ(viewFrame(), 1);
  for (int n = 1; n <= 9; ++n) {
    EXPECT_EQ(g->store().get(block(n)), 1) << n;
    EXPECT_EQ(face(n), 1) << n;
  }
  // A wrong pull may change nothing in the store, so the whole of it is compared.
  auto before = g->store().data();
  pull();
  EXPECT_EQ(g->root().status.info, kWrong);
  EXPECT_EQ(g->store().data(), before);
  EXPECT_EQ(viewFrame(), 1);
}

TEST_F(BookLock, ThirtyPressesAndTheLeverOpenTheBookForGood) {
  open();
  // Each number is the opening face less one: block 1 goes from 1 to 6 in 5 presses, and block 6
  // is already right with 0.
  const int presses[] = {5, 2, 7, 1, 2, 0, 4, 6, 3};
  int total = 0;
  for (int n = 1; n <= 9; ++n) {
    turn(n, presses[n - 1]);
    total += presses[n - 1];
  }
  EXPECT_EQ(total, 30);
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(face(n), kOpening[n - 1]);
  pull();  // pointer down alone
  EXPECT_EQ(g->root().status.info, kWorked);
  EXPECT_EQ(g->store().get("bookOpened"), 1);
  EXPECT_EQ(viewFrame(), 2);
  EXPECT_EQ(g->stage().find(kView + "/" + block(1)), nullptr);

  g->run("click " + kView + "/Item_22/itm\nclick " + kView + "/Item_30/itm\n");
  EXPECT_EQ(g->store().get("itm22"), 1);
  EXPECT_EQ(g->store().get("itm30"), 1);

  close();
  // Opened again from another location, so the open book cannot depend on where it was solved.
  g->root().clip.gotoAndStop("ac");
  open();
  EXPECT_EQ(viewFrame(), 2);  // at once, every later showing
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(g->store().get(block(n)), kOpening[n - 1]) << n;
}

TEST_F(BookLock, ABlockWrapsFromTwelveToOneAndTwelvePressesComeBack) {
  open();
  // From face 1, 11 presses reach 12, and the next one wraps to 1 instead of 13.
  turn(4, 11);
  EXPECT_EQ(face(4), 12);
  turn(4);
  EXPECT_EQ(g->store().get("blockz4"), 1);
  EXPECT_EQ(face(4), 1);
  // 3 presses from 1 give face 4; a full round of 12 more must end on 4 again.
  turn(7, 3);
  turn(7, 12);
  EXPECT_EQ(face(7), 4);
  EXPECT_EQ(g->store().get("blockz7"), 4);
}

TEST_F(BookLock, AnyOneBlockOffIsWrongAndChangesNothing) {
  open();
  for (int off = 1; off <= 9; ++off) {
    auto s = kOpening;
    // Moves one block to its next face, wrapping 12 to 1, so the value stays within 1 to 12 and is
    // always wrong: 8 becomes 9.
    s[off - 1] = s[off - 1] % 12 + 1;
    // All nine keys are written in each round, which also puts right the block that was off in the
    // round before.
    storeSetting(s);
    pull();
    EXPECT_EQ(g->root().status.info, kWrong) << "block " << off;
    EXPECT_EQ(g->store().get("bookOpened"), clips::Value()) << "block " << off;
    EXPECT_EQ(g->store().get(block(off)), s[off - 1]);
  }
  EXPECT_EQ(viewFrame(), 1);
}

TEST_F(BookLock, AHalfTurnedLockIsShownAsItWasLeft) {
  open();
  turn(1, 3);
  turn(9, 10);
  close();
  g->root().clip.gotoAndStop("b");
  open();
  EXPECT_EQ(face(1), 4);
  EXPECT_EQ(face(9), 11);
  EXPECT_EQ(face(5), 1);
  turn(1);  // handlers wired once however often it was shown
  EXPECT_EQ(face(1), 5);
}

TEST_F(BookLock, AKeyThatHoldsNoFaceStartsAgainFromOne) {
  // Stored before the view is first opened, so the blocks meet the two bad values, a text and a 0,
  // while they are being built.
  storeSetting(kOpening);
  g->store().set("blockz2", "three");
  g->store().set("blockz8", 0);
  open();
  EXPECT_EQ(face(2), 1);
  EXPECT_EQ(face(8), 1);
  EXPECT_EQ(g->store().get("blockz2"), 1);
  EXPECT_EQ(face(3), 8);
  // Both blocks restart from 1, so 2 presses bring block 2 to its 3 and 6 bring block 8 to its 7.
  // The other seven kept their stored faces.
  turn(2, 2);
  turn(8, 6);
  pull();
  EXPECT_EQ(g->root().status.info, kWorked);
}

}  // namespace
