// The whole game, from a new game at "k" to the end screen, played by
// clicks through the real hit test along the level's road.
#include <gtest/gtest.h>

#include "Road.h"

namespace {

// Filled by index with itm31 to itm36 in step 7, so this order decides which candle goes into
// which holder.
const char* const kHolders[] = {"candleLight_1",      "candleLight_1copy",  "candleLight_1copy2",
                                "candleLight_1copy3", "candleLight_1copy4", "candleLight_1copy5"};
const char* const kLights[] = {"candleLight_1copy6", "candleLight_1copy7",  "candleLight_1copy8",
                               "candleLight_1copy9", "candleLight_1copy10", "candleLight_1copy11"};
// Paired by index with itm11 to itm17, so the first slot gets itm11 and the seventh itm17.
const char* const kGemSlots[] = {"rGemSet",      "rGemSetcopy",  "rGemSetcopy2", "rGemSetcopy3",
                                 "rGemSetcopy4", "rGemSetcopy5", "rGemSetcopy6"};

// One long run in which the store carries everything forward, so a step may depend on items from
// much earlier. Moving a step means checking where its items are picked up and where they are
// used.
TEST(FullGame, FromTheServantsHallToTheEndScreen) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  Road r(g);
  auto& s = g.store();
  // In the store 1 means taken and 2 used up. A failed ASSERT here returns from the lambda only,
  // so the test records the failure and plays on.
  auto take = [&](const std::string& path, const char* item) {
    r.cmd("click " + path);
    ASSERT_EQ(s.get(item), 1) << path;
  };

  // 1. Ground floor.
  r.walkTo("f");
  r.openView("ZoomHit/btn1");
  take("zooms/Item_19/itm", "itm19");
  r.collectOrbs("zooms");
  r.back();
  for (const char* room : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}) r.walkTo(room);
  r.walkTo("h");
  take("Item_6/itm", "itm6");
  r.walkTo("i");
  take("Item_10/itm", "itm10");
  r.walkTo("c");
  take("Item_8/itm", "itm8");
  r.walkTo("m");
  take("Item_7/itm", "itm7");
  r.walkTo("d");
  r.openView("_btnPresss1copy5/btn1");
  take("zooms/Item_2/itm", "itm2");
  r.back();
  r.walkTo("b");
  r.openView("ZoomHitcopy2/btn1");
  r.back();
  r.openView("ZoomHitcopy/btn1");
  // Start of a chain: the plunger on the toilet gives the sharp metal, which takes off the panel
  // at "l", behind which lie the batteries for the flashlight.
  r.hold("itm8");
  r.cmd("click zooms/toiletMc/hit");
  take("zooms/toiletMc/Item_25/itm", "itm25");
  r.back();
  r.openView("_btnPresss1copy3/btn1");
  r.hold("itm6");
  r.cmd("click zooms/sink/hit");
  take("zooms/sink/Item_1/itm", "itm1");
  r.back();
  r.walkTo("l");
  r.hold("itm25");
  r.cmd("click removepanel2/hit");
  take("removepanel2/Item_28/itm", "itm28");
  // The batteries are held and then pressed onto the flashlight in the backpack; after that the
  // flashlight itself is taken in hand before walking to "e".
  r.hold("itm28");
  r.press("itm7");
  r.hold("itm7");
  r.walkTo("e");
  r.cmd("click zoomHit/hit");
  r.collectOrbs("zooms");
  take("zooms/Item_27/itm", "itm27");
  r.back();
  r.cmd("click zoomHitcopy/hit");
  r.collectOrbs("zooms");
  take("zooms/Item_11/itm", "itm11");
  r.back();
  // The letter in the drawer gives the safe's turns: left 13, right 26, left 6.
  r.walkTo("j");
  r.openView("_btnPresss1copy7/btn1");
  r.back();
  r.walkTo("g");
  r.openView("zoomHitcopy2/hit");
  std::string turns;
  // The press counts differ from the letter's numbers. Counting left as plus, the running sum goes
  // 13, then 13 - 27 = -14, then -14 + 20 = 6. It touches the letter's 13 and 6 directly, and -14
  // equals 26 modulo 40.
  for (int i = 0; i < 13; ++i) turns += "click zooms/safePanel12/btnl\n";
  for (int i = 0; i < 27; ++i) turns += "click zooms/safePanel12/btnr\n";
  for (int i = 0; i < 20; ++i) turns += "click zooms/safePanel12/btnl\n";
  g.run(turns + "click zooms/safePanel12/handle\n");
  r.cmd("down zooms/safePanel12/Item_4/itm");
  ASSERT_EQ(s.get("itm4"), 1);
  r.back();

  // 2. First floor: the lighter, the bottle, the page, the shop, the green door.
  for (const char* room : {"n", "o", "p", "r", "s"}) r.walkTo(room);
  r.walkTo("o");
  take("i9/itm", "itm9");
  // Lighter fluid goes onto the lighter here, long before the lighter is used on the candles in
  // step 7.
  r.hold("itm27");
  r.press("itm9");
  r.walkTo("r");
  take("Item_26/itm", "itm26");
  r.walkTo("s");
  // The same bottle is used twice, filled at "s" and then used at "p", where it ends as used up.
  // The order of the two rooms matters.
  r.hold("itm26");
  r.cmd("click fillBottle/hit");
  r.walkTo("p");
  r.hold("itm26");
  r.cmd("click keyFind/hit");
  ASSERT_EQ(s.get("itm26"), 2);
  r.walkTo("n");
  // The bow costs 40 orbs and the dagger 35, so the two purchases below need 75 together. Checking
  // first makes a shortage show up here and not as a refused purchase.
  ASSERT_GE(s.get("orbCount").number(), 75);
  r.openView("_btnPresss1copy10_478/btn1");
  take("zooms/Item_12copy2/itm", "itm23");
  take("zooms/Item_11copy/itm", "itm24");
  r.back();
  r.walkTo("p");
  r.cmd("click rightArrowcopy2/btn1");
  r.hold("itm4");
  r.cmd("click zooms/doorUnlockercopy3/hit");
  ASSERT_EQ(g.label(), "q");
  r.collectOrbs("");
  take("Item_31/itm", "itm31");
  // The memory board: every pair, half a second apart.
  r.openView("_btnPresss1copy9/btn1");
  // Maps each picture number to the tiles that bear it, read from the live clips, so the test does
  // not depend on how the board was dealt. The loop below takes the first two tiles of each
  // number, so every number must be on at least two.
  std::map<int, std::vector<int>> pairs;
  for (int i = 1; i <= 24; ++i) {
    auto* tile = static_cast<clips::Clip*>(g.stage().find("zooms/MatchPuzzle/tile" + std::to_string(i)));
    pairs[static_cast<int>(tile->behaviour()->member("n").number())].push_back(i);
  }
  for (auto& [n, tiles] : pairs)
    g.run("click zooms/MatchPuzzle/tile" + std::to_string(tiles[0]) + "\nclick zooms/MatchPuzzle/tile" +
          std::to_string(tiles[1]) + "\ntick 40\n");
  // The board is in "q", but its result is needed at the scale in "ab", where the red gem and the
  // crystal ball are then taken.
  ASSERT_EQ(s.get("scaleSolve"), 1);
  r.back();

  // 3. Second floor: the compass, the disk puzzle, the purple door, the eye.
  for (const char* room : {"t", "u", "v", "w", "x", "y"}) r.walkTo(room);
  r.walkTo("t");
  for (int i = 0; i < 4; ++i) r.cmd("click compass/_gotoNfCompass/btn1");
  take("compass/Item_32/itm", "itm32");
  r.walkTo("x");
  r.openView("_btnPresss1copy_722/btn1");
  // Entry d is the number of presses for disk d + 1: three on disk1, twelve on disk2, and so on.
  // The blue key can be taken once all eight are set.
  const int diskPresses[] = {3, 12, 4, 10, 3, 7, 5, 8};
  for (int d = 0; d < 8; ++d)
    for (int i = 0; i < diskPresses[d]; ++i) r.cmd("down zooms/DiskPuzzle_8/disk" + std::to_string(d + 1));
  take("zooms/DiskPuzzle_8/jewel/Item_3/itm", "itm3");
  r.back();
  r.walkTo("u");
  r.cmd("click leftArrowBtncopy7/btn1");
  r.hold("itm1");
  r.cmd("click zooms/doorUnlockercopy2/hit");
  ASSERT_EQ(g.label(), "aa");
  r.walkTo("w");
  // The light bow bought in step 2 is used here, on the way to "ad".
  r.hold("itm23");
  r.cmd("click lightKillEye/hit");
  r.cmd("tick 120");
  r.walkTo("ad");
  take("Item_13_0/itm", "itm13");
  r.walkTo("ae");
  take("Item_33/itm", "itm33");

  // 4. Tower: the dial, the scale (solved by the board), the book, the panel.
  for (const char* room : {"z", "aa", "ab", "ac"}) r.walkTo(room);
  r.walkTo("z");
  r.openView("_btnPresss1copy2/btn1");
  auto mode = [&](int m) {
    while (!(s.get("dialPo") == m)) g.run("click zooms/dialPuzzle/leverPull1copy/playHit/btn1\ntick 6\n");
  };
  mode(1);
  r.cmd("click zooms/dialPuzzle/lever\ntick 30");
  mode(2);
  r.cmd("click zooms/dialPuzzle/lever\ntick 30");
  take("zooms/dialPuzzle/jewel/Item_29/itm", "itm29");
  r.back();
  r.walkTo("ab");
  r.openView("_btnPresss1copy8/btn1");
  r.cmd("down zooms/scalePuzzle/Item_12copy/itm");
  r.cmd("down zooms/scalePuzzle/Item_18/itm");
  ASSERT_EQ(s.get("itm12"), 1);
  ASSERT_EQ(s.get("itm18"), 1);
  r.back();
  // The book opens from the backpack, not from a spot in the room, so the view is checked by its
  // label before the blocks are pressed.
  r.press("itm2");
  ASSERT_EQ(g.labelOf("zooms"), "book");
  // Presses for blockz1 to blockz9. The zero leaves blockz6 as it starts, and the lever is pulled
  // only after all the blocks are set.
  const int blockPresses[] = {5, 2, 7, 1, 2, 0, 4, 6, 3};
  for (int b = 0; b < 9; ++b)
    for (int i = 0; i < blockPresses[b]; ++i) r.cmd("down zooms/bookMain/blockz" + std::to_string(b + 1));
  r.cmd("down zooms/bookMain/lever");
  take("zooms/bookMain/Item_22/itm", "itm22");
  take("zooms/bookMain/Item_30/itm", "itm30");
  r.back();
  r.walkTo("ac");
  r.hold("itm22");
  r.cmd("click unlockPuzzle/hit");

  // 5. Chapel wing: a candle, the evil spirit.
  for (const char* room : {"ai", "af", "ag", "ah"}) r.walkTo(room);
  r.walkTo("af");
  take("Item_34/itm", "itm34");
  r.walkTo("ah");
  // The dagger from the shop is what works on the spirit, so this step too rests on the orbs
  // collected earlier.
  r.hold("itm24");
  r.cmd("click ghostKill/hit");
  r.cmd("tick 60");

  // 6. Upper gallery: both levers moving at once open the glass case.
  for (const char* room : {"an", "am", "al", "ak", "ao", "ap", "aq", "ar"}) r.walkTo(room);
  r.walkTo("ao");
  take("Item_35/itm", "itm35");
  r.walkTo("ag");
  // The red lever is at "ag" and the blue one at "am", and both must still be moving together.
  // Nothing but the walk stands between the two clicks; added ticks could let the first one stop.
  r.cmd("click redLever/hit");
  r.walkTo("am");
  r.cmd("click blueLever/hit");
  r.walkTo("al");
  take("Symbol50_706/Item_20/itm", "itm20");
  r.walkTo("am");
  r.cmd("click leftArrowBtncopy2/btn1");
  r.hold("itm3");
  r.cmd("click zooms/doorUnlockercopy/hit");
  ASSERT_EQ(g.label(), "aj");
  r.collectOrbs("");
  take("Item_36/itm", "itm36");
  take("Item_15/itm", "itm15");
  r.walkTo("an");
  // The magic wand won from the dial puzzle in step 4 is used on the crystal.
  r.hold("itm29");
  r.cmd("click iceCrystal/hit");
  r.cmd("tick 60");

  // 7. Roof: two gems; then the candles and the altar's gems.
  r.walkTo("as");
  take("Item_16/itm", "itm16");
  r.walkTo("at");
  r.cmd("click rightArrowcopy3/btn1");
  r.hold("itm20");
  r.cmd("click zooms/doorUnlockercopy5/hit");
  ASSERT_EQ(g.label(), "au");
  r.collectOrbs("");
  take("Item_17/itm", "itm17");
  r.walkTo("q");
  r.openView("_btnPresss1copy_569/btn1");
  const char* candles[] = {"itm31", "itm32", "itm33", "itm34", "itm35", "itm36"};
  // Each candle is taken in hand anew before its holder is clicked. The lighter below is held once
  // for all six lights, so it has to stay in hand between those clicks.
  for (int i = 0; i < 6; ++i) {
    r.hold(candles[i]);
    r.cmd(std::string("click zooms/") + kHolders[i] + "/hit");
  }
  r.hold("itm9");
  for (const char* light : kLights) r.cmd(std::string("click zooms/") + light + "/hit");
  r.cmd("tick 3");
  take("zooms/candleslight/Item_21/itm", "itm21");
  take("zooms/Symbol2_87/Item_14/itm", "itm14");
  r.back();
  r.walkTo("ai");
  const char* gems[] = {"itm11", "itm12", "itm13", "itm14", "itm15", "itm16", "itm17"};
  // The seven gems come from all over the house, two of them from the roof and one from the candle
  // room just before, so the altar cannot be filled any earlier in this route. The gold key is
  // taken after the last gem is set.
  for (int i = 0; i < 7; ++i) {
    r.hold(gems[i]);
    r.cmd(std::string("click gemSlots/") + kGemSlots[i] + "/hit");
  }
  r.openView("_btnPresss1copy4/btn1");
  r.cmd("down zooms/Symbol57_697/Item_5/itm");
  ASSERT_EQ(s.get("itm5"), 1);
  r.back();

  // 8. The gold door, Pandora's box on the star floor, the final hit.
  r.walkTo("at");
  r.cmd("click leftArrowBtncopy5/btn1");
  r.hold("itm5");
  r.cmd("click zooms/doorUnlockercopy4/hit");
  ASSERT_EQ(g.label(), "av");
  r.collectOrbs("");
  // `r.orbs` is the road's own count of what it collected, and the difference is the price of the
  // two purchases, 40 + 35 = 75.
  EXPECT_EQ(s.get("orbCount"), r.orbs - 75);  // the bow and the dagger were bought
  EXPECT_GT(r.orbs, 150);
  r.hold("itm21");
  r.cmd("click starFloor/hit");
  r.cmd("tick 90");
  r.cmd("click starFloor/_btnPresss1copy10_742/btn1");
  r.cmd("tick 60");
  ASSERT_EQ(g.label(), "outro");
  r.cmd("tick 400");
  // Read before the end screen opens, because the store is empty once it does and the expected
  // score could no longer be built from it.
  double secs = s.get("secs").number();
  EXPECT_GT(secs, 10);
  r.cmd("down skipMccopy/playBtn1");
  ASSERT_EQ(g.label(), "end");
  // One run checks two things: the score text shows the seconds read above, and the store has been
  // cleared to `{}`.
  EXPECT_EQ(g.run("get scoreMc/scoreMc.text\nstore\n"), "\"" + clips::Value(secs).display() + " seconds!\"\n{}\n");
}

}  // namespace
