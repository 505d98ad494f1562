// The seven gem sockets on the altar at "ai", hidden until every red gem is
// found, and the reliquary's medallion in the view "box0" that holds the
// gold key once all seven are set; on the real library, through the real
// hit test.
#include <gtest/gtest.h>

#include <sstream>

#include "InPlay.h"

namespace {

const char* const kSlots[] = {"rGemSet",      "rGemSetcopy",  "rGemSetcopy2", "rGemSetcopy3",
                              "rGemSetcopy4", "rGemSetcopy5", "rGemSetcopy6"};
constexpr const char* kHint = "There's a strange container that has appeared. ";

std::string gem(int i) { return "itm" + std::to_string(11 + i); }
std::string jewel(int i) { return "jewel" + std::to_string(i + 1); }
double socketX(int i) { return 324 + 52 * i; }
constexpr double kSocketY = 320;

class GemSlots : public PuzzleView {
 protected:
  GemSlots() : PuzzleView({nullptr, nullptr, nullptr, ""}) { collects(); }

  void findAllGems() {
    for (int i = 0; i < 7; ++i) g->store().set(gem(i), 1);
  }

  // The altar, every clip on it built anew; optionally the reliquary open.
  void show() override { show(nullptr); }
  void show(const char* view) {
    rebuild("ai");
    if (view) g->root().child("zooms").gotoAndStop(view);
  }
  void hold(const std::string& id, int slot = 1) { PuzzleView::hold(id, "Red gem", slot); }

  std::string slotPath(int i) { return std::string("gemSlots/") + kSlots[i]; }
  bool shown(const std::string& p) {
    clips::DisplayObject* o = g->stage().find(p);
    if (!o) return false;
    for (; o; o = o->parent())
      if (!o->visible()) return false;
    return true;
  }
};

TEST_F(GemSlots, HiddenUntilEveryRedGemIsFound) {
  for (int missing = 0; missing < 7; ++missing) {
    SCOPED_TRACE(gem(missing));
    findAllGems();
    g->store().set(gem(missing), clips::Value());
    hold(gem((missing + 1) % 7));
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(shown(slotPath(i))) << kSlots[i];
    g->root().status.info = "";
    g->run("click-at " + std::to_string(socketX(3)) + " " + std::to_string(kSocketY) + "\n");
    EXPECT_EQ(info(), "");
    EXPECT_TRUE(key("jewel4").undefined());
  }
  // Found on the altar itself, they show only when it is built again.
  findAllGems();
  g->run("tick 2\n");
  EXPECT_FALSE(shown(slotPath(0)));
  show();
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(shown(slotPath(i) + "/hit")) << kSlots[i];
}

TEST_F(GemSlots, AnyGemFillsAnySlotAndIsUsedUp) {
  findAllGems();
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(kSlots[i]);
    const std::string slot = slotPath(i);
    const std::string held = gem((i + 4) % 7);
    show();
    EXPECT_EQ(g->run("get " + slot + ".itemUse\n"), "\"" + jewel(i) + "\"\n");

    // Nothing held, then another item: only the hint, with its blank.
    g->run("click " + slot + "/hit\n");
    EXPECT_EQ(info(), kHint);
    hold("itm30", 2);
    auto before = g->store().data();
    g->run("click " + slot + "/hit\n");
    EXPECT_EQ(info(), kHint);
    EXPECT_EQ(g->store().data(), before);
    EXPECT_EQ(collects(), 0);

    hold(held, 1);
    g->run("click " + slot + "/hit\n");
    EXPECT_EQ(info(), "You placed the gem into the slot.");
    EXPECT_EQ(key(jewel(i)), 2);
    EXPECT_EQ(key(held), 1);
    EXPECT_EQ(key("slot1"), "empty");
    EXPECT_EQ(key("hand"), "empty");
    EXPECT_EQ(collects(), 1);
    EXPECT_EQ(frameOf(slot), 2);
    EXPECT_EQ(g->stage().find(slot + "/hit"), nullptr);

    // Every later showing: filled at once, still shown, and deaf to clicks.
    hold("itm30", 2);
    EXPECT_EQ(frameOf(slot), 2);
    EXPECT_TRUE(shown(slot));
    g->root().status.info = "";
    before = g->store().data();
    g->run("click-at " + std::to_string(socketX(i)) + " " + std::to_string(kSocketY) + "\n");
    EXPECT_EQ(info(), "");
    EXPECT_EQ(g->store().data(), before);
    g->run("down backpack/slot2/itemBox\n");  // puts the skull key back
    ASSERT_EQ(key("hand"), "empty");
  }
}

TEST_F(GemSlots, WithSoundOffASuccessIsSilentButComplete) {
  findAllGems();
  hold("itm15");
  g->root().sound.musicPlaying = false;
  g->run("click " + slotPath(5) + "/hit\n");
  EXPECT_EQ(key("jewel6"), 2);
  EXPECT_EQ(info(), "You placed the gem into the slot.");
  EXPECT_EQ(frameOf(slotPath(5)), 2);
  EXPECT_EQ(key("slot1"), "empty");
  EXPECT_EQ(collects(), 0);
}

TEST_F(GemSlots, TheMedallionOpensWhenBuiltWithAllSevenSet) {
  findAllGems();
  for (int i = 0; i < 6; ++i) g->store().set(jewel(i), 2);
  show("box0");
  EXPECT_EQ(frameOf("zooms/Symbol57_697"), 1);
  EXPECT_FALSE(clipAt("zooms/Symbol57_697").playing());

  // The seventh set while the medallion is on screen: it waits for the
  // next opening.
  g->store().set(jewel(6), 2);
  g->run("tick 3\n");
  EXPECT_EQ(frameOf("zooms/Symbol57_697"), 1);
  show("box0");
  EXPECT_EQ(frameOf("zooms/Symbol57_697"), 2);
  EXPECT_FALSE(clipAt("zooms/Symbol57_697").playing());

  g->run("down zooms/Symbol57_697/Item_5/itm\n");
  EXPECT_EQ(key("itm5"), 1);
  show("box0");
  EXPECT_EQ(frameOf("zooms/Symbol57_697"), 2);
  EXPECT_FALSE(shown("zooms/Symbol57_697/Item_5/itm"));
}

TEST_F(GemSlots, TheWholeAltarByClicks) {
  // Seven gems in the backpack, each set with a press on its slot and a
  // click on a socket; then the reliquary gives up the gold key.
  auto& s = g->store();
  for (int i = 0; i < 7; ++i) {
    s.set("slot" + std::to_string(i + 1), gem(i));
    s.set("slot" + std::to_string(i + 1) + "Item", "Red gem");
    s.set(gem(i), 1);
  }
  show();
  for (int i = 0; i < 7; ++i) {
    g->run("down backpack/slot" + std::to_string(i + 1) + "/itemBox\n");
    g->run("click " + slotPath(6 - i) + "/hit\n");
    EXPECT_EQ(key(jewel(6 - i)), 2);
  }
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(key("slot" + std::to_string(n)), "empty");
  g->run("click _btnPresss1copy4/btn1\n");
  ASSERT_EQ(g->labelOf("zooms"), "box0");
  EXPECT_EQ(frameOf("zooms/Symbol57_697"), 2);
  g->run("down zooms/Symbol57_697/Item_5/itm\n");
  EXPECT_EQ(key("itm5"), 1);
}

}  // namespace
