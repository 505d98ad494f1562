// The memory board at "q": two tiles turned at a time, a pair vanishing half
// a second after it is turned, a wrong pair turning back after two seconds,
// the kept pairs, and the twelfth pair solving the board and the scale's view.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "InPlay.h"

namespace {

const std::string kBoard = "zooms/MatchPuzzle";
// The tests tick one frame less than a delay and then one more, so these counts must match the
// timers to the frame.
constexpr int kPoofTicks = 16;      // 500 ms at 32 frames a second
constexpr int kFlipBackTicks = 64;  // 2000 ms

// The store but the play time, which counts on while the test waits.
clips::StoreData withoutClock(clips::StoreData d) {
  // d is a copy, so the game's own store keeps its clock.
  d.erase("secs");
  return d;
}

std::string tile(int i) { return kBoard + "/tile" + std::to_string(i); }

class MemoryBoard : public PuzzleView {
 protected:
  MemoryBoard() : PuzzleView({"q", "click _btnPresss1copy9/btn1", "match", kBoard}) {}
  void click(int i) { g->run("click " + tile(i) + "\n"); }
  clips::Clip& tileClip(int i) { return clipAt("tile" + std::to_string(i)); }
  int shown(int i) { return tileClip(i).currentFrame(); }
  int pairOf(int i) { return static_cast<int>(tileClip(i).behaviour()->member("n").number()); }
  int boardFrame() { return found(kBoard)->property("frame").number(); }
  // The two board tiles of each pair, read from the board as the library lays it out.
  std::map<int, std::vector<int>> pairs() {
    std::map<int, std::vector<int>> out;
    for (int i = 1; i <= 24; ++i) out[pairOf(i)].push_back(i);
    return out;
  }
  // The first pair on the board: its number and its two tiles.
  struct Pair {
    int n, a, b;
  };
  Pair firstPair() {
    auto p = pairs();
    int n = p.begin()->first;
    return {n, p[n][0], p[n][1]};
  }
  // Two tiles of different pairs.
  std::pair<int, int> wrongPair() {
    for (int j = 2; j <= 24; ++j)
      if (pairOf(j) != pairOf(1)) return {1, j};
    return {0, 0};
  }
};

TEST_F(MemoryBoard, EveryTileStartsFaceDownAndTheLayoutHoldsTwelvePairs) {
  open();
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(shown(i), 1) << i;
  auto p = pairs();
  ASSERT_EQ(p.size(), 12u);
  for (auto& [n, tiles] : p) {
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 12);
    EXPECT_EQ(tiles.size(), 2u) << "pair " << n;
  }
  EXPECT_EQ(g->store().get("matched"), 0);
}

TEST_F(MemoryBoard, ASecondClickOnTheSameTileAndAThirdTileWhileTwoAreUpChangeNothing) {
  open();
  auto [a, b] = wrongPair();
  click(a);
  click(a);
  EXPECT_EQ(shown(a), 2);
  EXPECT_EQ(g->root().memory.flips, 1);
  g->run("trace\n");
  click(b);
  EXPECT_EQ(g->run("trace\n"),
            "{\"line\": \"going to execute the function you passed me in 2000 milliseconds\"}\n");
  int third = b == 2 ? 3 : 2;
  if (third == a) ++third;
  for (int k = 0; k < 5; ++k) click(third);
  EXPECT_EQ(shown(third), 1);
  EXPECT_EQ(g->root().memory.flips, 2);
  EXPECT_EQ(g->root().memory.tileSelct1, a);
  EXPECT_EQ(g->root().memory.tileSelct2, b);
  // The attempt is readable through the driver too.
  EXPECT_EQ(g->run("get flips\nget tileSelct1\nget tileSelct2\nget selection1\nget selection2\n"),
            "2\n" + std::to_string(a) + "\n" + std::to_string(b) + "\n" + std::to_string(pairOf(a)) + "\n" +
                std::to_string(pairOf(b)) + "\n");
}

TEST_F(MemoryBoard, AWrongPairTurnsBackAfterTwoSecondsAndNothingIsSaved) {
  open();
  auto before = withoutClock(g->store().data());
  auto [a, b] = wrongPair();
  click(a);
  click(b);
  tick(kFlipBackTicks - 1);
  EXPECT_EQ(shown(a), 2);
  EXPECT_EQ(shown(b), 2);
  g->run("trace\n");
  tick(1);
  EXPECT_EQ(shown(a), 1);
  EXPECT_EQ(shown(b), 1);
  EXPECT_EQ(g->run("trace\n"), "{\"line\": \"selection 1=" + std::to_string(pairOf(a)) +
                                   "\"}\n{\"line\": \"selection 2=" + std::to_string(pairOf(b)) + "\"}\n");
  EXPECT_EQ(g->root().memory.flips, 0);
  EXPECT_EQ(withoutClock(g->store().data()), before);
  click(b);  // a new attempt starts at once
  EXPECT_EQ(shown(b), 2);
}

TEST_F(MemoryBoard, APairVanishesAfterHalfASecondIsKeptAndShowsFoundOnReopening) {
  open();
  auto [n, a, b] = firstPair();
  click(b);
  click(a);
  tick(kPoofTicks - 1);
  EXPECT_EQ(shown(a), 2);
  EXPECT_TRUE(g->store().get("tileClear" + std::to_string(n)).undefined());
  tick(1);
  EXPECT_GE(shown(a), 3);
  EXPECT_TRUE(tileClip(a).playing());
  EXPECT_EQ(g->store().get("tileClear" + std::to_string(n)), 1);
  EXPECT_EQ(g->store().get("matched"), 1);
  EXPECT_EQ(g->root().memory.flips, 0);
  EXPECT_EQ(g->root().memory.selection1, 0);
  // A tile of the found pair takes no click while it vanishes: it would
  // count the pair a second time.
  click(a);
  EXPECT_EQ(g->root().memory.flips, 0);
  tick(40);
  EXPECT_EQ(shown(a), 25);
  EXPECT_EQ(shown(b), 25);
  EXPECT_FALSE(tileClip(a).playing());
  EXPECT_EQ(g->labelOf(tile(a)), "end");

  close();
  open();
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(g->labelOf(tile(i)), i == a || i == b ? "end" : "") << i;
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(shown(i), i == a || i == b ? 25 : 1) << i;
  EXPECT_EQ(g->store().get("matched"), 1);
}

TEST_F(MemoryBoard, ClosingBeforeTheTimerRecordsNothingAndReopeningStartsAfresh) {
  open();
  auto [n, a, b] = firstPair();
  click(a);
  click(b);
  tick(5);
  close();
  tick(kFlipBackTicks);
  open();
  EXPECT_EQ(g->root().memory.flips, 0);
  EXPECT_EQ(shown(a), 1);
  EXPECT_EQ(shown(b), 1);
  EXPECT_EQ(g->store().get("matched"), 0);
  EXPECT_TRUE(g->store().get("tileClear" + std::to_string(n)).undefined());

  // The same when the view is opened again while the old timer is pending.
  click(a);
  click(b);
  close();
  open();
  tick(kPoofTicks + 40);
  EXPECT_EQ(shown(a), 1);
  EXPECT_EQ(g->store().get("matched"), 0);
}

TEST_F(MemoryBoard, OpeningManyTimesThenOneClickTurnsOneTileAndStartsOneTimer) {
  // Handlers left over from earlier showings would make one click act several times, seen below as
  // extra tiles turned or extra lines in the trace.
  for (int k = 0; k < 4; ++k) {
    open();
    close();
  }
  open();
  auto [a, b] = wrongPair();
  click(a);
  int up = 0;
  for (int i = 1; i <= 24; ++i) up += shown(i) == 2;
  EXPECT_EQ(up, 1);
  g->run("trace\n");
  click(b);
  EXPECT_EQ(g->run("trace\n"),
            "{\"line\": \"going to execute the function you passed me in 2000 milliseconds\"}\n");
  tick(kFlipBackTicks);
  EXPECT_EQ(g->run("trace\n"), "{\"line\": \"selection 1=" + std::to_string(pairOf(a)) +
                                   "\"}\n{\"line\": \"selection 2=" + std::to_string(pairOf(b)) + "\"}\n");
}

TEST_F(MemoryBoard, TheTwelfthPairSolvesTheBoardAndTheScaleView) {
  open();
  auto p = pairs();
  close();
  int last = p.rbegin()->first;
  for (int n = 1; n <= 12; ++n)
    if (n != last) g->store().set("tileClear" + std::to_string(n), 1);
  g->store().set("matched", 11);
  open();
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(g->labelOf(tile(i)), pairOf(i) == last ? "" : "end") << i;
  click(p[last][0]);
  click(p[last][1]);
  tick(kPoofTicks - 1);
  EXPECT_EQ(boardFrame(), 1);
  EXPECT_TRUE(g->store().get("scaleSolve").undefined());
  tick(1);
  EXPECT_EQ(g->store().get("matched"), 12);
  EXPECT_EQ(g->store().get("scaleSolve"), 1);
  EXPECT_EQ(boardFrame(), 2);
  EXPECT_EQ(g->stage().find(tile(1)), nullptr);
  EXPECT_EQ(g->root().status.info, "");

  close();
  open();
  EXPECT_EQ(boardFrame(), 2);
  close();
  g->root().clip.gotoAndStop("ab");
  g->run("click _btnPresss1copy8/btn1\n");
  EXPECT_EQ(g->stage().find("zooms/scalePuzzle")->property("frame").number(), 2);
}

TEST_F(MemoryBoard, ANewGameTurnsEveryTileFaceDownAgain) {
  // Builds a finished game by hand: the solved flag, the full count and all twelve pairs, each of
  // which a new game has to clear.
  g->store().set("scaleSolve", 1);
  g->store().set("matched", 12);
  for (int n = 1; n <= 12; ++n) g->store().set("tileClear" + std::to_string(n), 1);
  g->root().clip.gotoAndStop("menuz");
  g->run("down buttons/newGameBtn\ndown skipMc/playBtn1\n");
  g->root().clip.gotoAndStop("q");
  open();
  EXPECT_EQ(boardFrame(), 1);
  for (int i = 1; i <= 24; ++i) EXPECT_EQ(shown(i), 1) << i;
  EXPECT_EQ(g->store().get("matched"), 0);
}

}  // namespace
