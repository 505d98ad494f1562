// The candelabra in the ritual chamber: six holders that take any candle,
// six candle lights that take the lighter and leave it held, and the two
// niches that open when all six are placed or all six are lit; on the real
// library, through the real hit test.
#include <gtest/gtest.h>

#include <sstream>

#include "InPlay.h"

namespace {

const char* const kHolders[] = {"candleLight_1",      "candleLight_1copy",  "candleLight_1copy2",
                                "candleLight_1copy3", "candleLight_1copy4", "candleLight_1copy5"};
const char* const kLights[] = {"candleLight_1copy6", "candleLight_1copy7",  "candleLight_1copy8",
                               "candleLight_1copy9", "candleLight_1copy10", "candleLight_1copy11"};
constexpr double kCupX[] = {270, 354, 438, 522, 606, 690};

class Candles : public PuzzleView {
 protected:
  Candles() : PuzzleView({"q", nullptr, "candles", "zooms"}) {
    g->store().set("fluid", 1);  // the lighter can be taken in hand
    show();
    collects();
  }

  // The ritual chamber with the candelabra open, every clip built anew.
  void show() override {
    rebuild("q");
    zooms().gotoAndStop("candles");
  }
  void hold(const std::string& id, int slot = 1) {
    PuzzleView::hold(id, id == "itm9" ? "Lighter" : "Candle", slot);
  }

  void click(const std::string& place) { g->run("click zooms/" + place + "/hit\n"); }
  static std::string box(int n) { return "backpack/slot" + std::to_string(n) + "/itemBox"; }
  bool has(const std::string& path) { return g->stage().find(path) != nullptr; }
};

TEST_F(Candles, AnyCandleFillsAnyHolderAndIsUsedUp) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kHolders[i]);
    const std::string holder = kHolders[i];
    const std::string candle = "itm" + std::to_string(31 + (i + 3) % 6);
    EXPECT_EQ(g->run("get zooms/" + holder + ".itemUse\n"), "\"candle" + std::to_string(i + 1) + "\"\n");

    // Nothing held, then the lighter: only the hint.
    click(holder);
    EXPECT_EQ(info(), "There's no candle.");
    hold("itm9", 2);
    auto before = g->store().data();
    click(holder);
    EXPECT_EQ(info(), "There's no candle.");
    EXPECT_EQ(g->store().data(), before);
    EXPECT_EQ(collects(), 0);

    hold(candle, 1);
    click(holder);
    EXPECT_EQ(info(), "You placed the candle.");
    EXPECT_EQ(key("candle" + std::to_string(i + 1)), 2);
    EXPECT_EQ(key(candle), 1);
    EXPECT_EQ(key("slot1"), "empty");
    EXPECT_EQ(key("hand"), "empty");
    EXPECT_EQ(key("slotU"), 0);
    EXPECT_EQ(collects(), 1);
    EXPECT_EQ(frameOf(holder), 2);
    EXPECT_FALSE(has("zooms/" + holder + "/hit"));
  }
}

TEST_F(Candles, TheLighterStaysHeldAndLightsAllSixInARow) {
  // A candle in hand is no flame.
  hold("itm33", 4);
  click(kLights[0]);
  EXPECT_EQ(info(), "The candle isn't lit.");
  EXPECT_EQ(key("hand"), "itm33");
  EXPECT_TRUE(key("candleLight1").undefined());

  // One selection of the lighter, six clicks; no candle has been placed.
  g->run("down " + box(4) + "\n");
  hold("itm9", 3);
  g->run("tick 1\n");  // the display frame the view is built in: no test yet
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kLights[i]);
    g->root().status.info = "";
    click(kLights[i]);
    EXPECT_EQ(info(), "You lit the candle.");
    EXPECT_EQ(key("candleLight" + std::to_string(i + 1)), 2);
    EXPECT_EQ(collects(), 1);
    EXPECT_EQ(frameOf(kLights[i]), 2);
    EXPECT_EQ(key("hand"), "itm9");
    EXPECT_EQ(key("slotU"), 3);
    EXPECT_EQ(key("slot3"), "itm9");
    EXPECT_EQ(key("handN"), "Lighter");
  }
  EXPECT_EQ(dynamic_cast<clips::Clip&>(*g->stage().find(box(3) + "/bord")).currentFrame(), 2);
  EXPECT_TRUE(key("itm9") == 1);
  EXPECT_EQ(frameOf("Symbol2_87"), 1);
  g->run("tick 1\n");
  EXPECT_EQ(frameOf("Symbol2_87"), 3);
  EXPECT_EQ(frameOf("candleslight"), 1);
  EXPECT_FALSE(dynamic_cast<clips::Clip&>(*g->stage().find("zooms/Symbol2_87")).playing());
}

TEST_F(Candles, TheSixthCandleOpensTheNicheAtTheNextFrame) {
  for (int n = 1; n <= 5; ++n) g->store().set("candle" + std::to_string(n), 2);
  hold("itm36");
  g->run("tick 5\n");
  EXPECT_EQ(frameOf("candleslight"), 1);
  click(kHolders[5]);
  g->run("tick 1\n");
  EXPECT_EQ(frameOf("candleslight"), 3);
  EXPECT_EQ(frameOf("Symbol2_87"), 1);

  // Pandora's box lies in the open niche and is taken as any pickup.
  g->run("click zooms/candleslight/Item_21/itm\n");
  EXPECT_EQ(key("itm21"), 1);
  EXPECT_EQ(key("slot1"), "itm21");
}

TEST_F(Candles, EveryShowingRestoresWhatWasDone) {
  for (const char* k : {"candle2", "candle5", "candleLight1", "candleLight5"}) g->store().set(k, 2);
  show();
  for (int i = 0; i < 6; ++i) {
    bool placed = i == 1 || i == 4, lit = i == 0 || i == 4;
    EXPECT_EQ(frameOf(kHolders[i]), placed ? 2 : 1) << kHolders[i];
    EXPECT_EQ(frameOf(kLights[i]), lit ? 2 : 1) << kLights[i];
  }
  // A done place takes no click, whatever is held.
  hold("itm34");
  auto before = g->store().data();
  g->root().status.info = "";
  g->run("click-at 354 340\n");
  EXPECT_EQ(info(), "");
  EXPECT_EQ(g->store().data(), before);

  // Both niches finished: open one display frame after they are built.
  for (int n = 1; n <= 6; ++n) {
    g->store().set("candle" + std::to_string(n), 2);
    g->store().set("candleLight" + std::to_string(n), 2);
  }
  show();
  g->run("tick 1\n");  // built in this display frame: shown waiting
  EXPECT_EQ(frameOf("candleslight"), 1);
  EXPECT_EQ(frameOf("Symbol2_87"), 1);
  g->run("tick 1\n");
  EXPECT_EQ(frameOf("candleslight"), 3);
  EXPECT_EQ(frameOf("Symbol2_87"), 3);
  g->run("click zooms/Symbol2_87/Item_14/itm\n");
  EXPECT_EQ(key("itm14"), 1);

  // Taken rewards stay taken.
  show();
  g->run("tick 2\n");  // the building frame, then the frame that opens the niche
  ASSERT_NE(g->stage().find("zooms/Symbol2_87/Item_14/itm"), nullptr);
  EXPECT_FALSE(g->stage().find("zooms/Symbol2_87/Item_14/itm")->visible());
}

TEST_F(Candles, ACupTakesItsOwnClickAndAPlacedCandlePassesClicksToItsLight) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(kHolders[i]);
    auto at = [&](double y) {
      clips::DisplayObject* o = g->stage().hitTest(kCupX[i], y);
      return o ? o->path() : std::string();
    };
    EXPECT_EQ(at(340), std::string("zooms/") + kHolders[i] + "/hit");
    EXPECT_EQ(at(290), std::string("zooms/") + kLights[i] + "/hit");
    g->store().set("candle" + std::to_string(i + 1), 2);
    show();
    EXPECT_EQ(at(290), std::string("zooms/") + kLights[i] + "/hit");
  }
}

TEST_F(Candles, WithSoundOffASuccessIsSilentButComplete) {
  hold("itm31");
  g->root().sound.musicPlaying = false;
  click(kHolders[2]);
  EXPECT_EQ(key("candle3"), 2);
  EXPECT_EQ(info(), "You placed the candle.");
  EXPECT_EQ(frameOf(kHolders[2]), 2);
  EXPECT_EQ(key("slot1"), "empty");
  EXPECT_EQ(collects(), 0);
}

}  // namespace
