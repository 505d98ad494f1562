// The backpack: what a press on a slot does in each situation, the pages,
// the hover texts, clearHand and what a relaunch restores.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameWorld.h"
#include "inventory/Inventory.h"

namespace {

// One filled slot: its number, the item's key and the text shown on hover.
struct Stocked {
  int slot;
  const char* item;
  const char* hover;
};

// A game at the balcony "y" (nothing to pick up there) whose backpack was
// drawn from the given keys, as it is after a relaunch.
class Backpack : public testing::Test {
 protected:
  void SetUp() override {
    g = std::make_unique<GameWorld>(dir.path);
    g->playToRun();
    g->root().clip.gotoAndStop("y");
  }

  // Each entry writes three keys: for slot 1 these are slot1 with the item, slot1Item with the
  // hover text, and the item's own key set to 1. The keys must all be in place before the redraw,
  // because the new clips take their icons and borders from them.
  void stock(std::initializer_list<Stocked> items, int held = 0) {
    auto& s = g->store();
    for (const Stocked& it : items) {
      s.set(slot(it.slot), it.item);
      s.set(slot(it.slot) + "Item", it.hover);
      s.set(it.item, 1);
    }
    // Slots count from 1, so 0 means an empty hand. This runs after the loop because it copies the
    // item and hover text out of the held slot's keys.
    if (held) {
      s.set("slotU", held);
      s.set("hand", s.get(slot(held)));
      s.set("handN", s.get(slot(held) + "Item"));
    }
    redraw();
  }

  // Leaving play removes the backpack; coming back draws it anew.
  void redraw() {
    g->root().clip.gotoAndStop("menuz");
    g->root().clip.gotoAndStop("y");
  }

  static std::string slot(int n) { return "slot" + std::to_string(n); }
  static std::string box(int n) { return "backpack/" + slot(n) + "/itemBox"; }
  // Slots act on the button going down, so no release is sent.
  void press(int n) { g->run("down " + box(n) + "\n"); }
  // Gives -1 when the path leads to nothing or to something that is not a clip. Frames count from
  // 1, so -1 cannot pass for a real one.
  int frameOf(const std::string& path) {
    auto* c = dynamic_cast<clips::Clip*>(g->stage().find(path));
    return c ? c->currentFrame() : -1;
  }
  // Frame 1 is the plain border and frame 2 marks the slot whose item is held.
  int border(int n) { return frameOf(box(n) + "/bord"); }
  // The box's frame label is the key of the item drawn in it, or "empty".
  std::string shown(int n) { return g->labelOf(box(n)); }
  clips::Value key(const std::string& k) { return g->store().get(k); }

  // Declared before the world so that it is destroyed after it, and the folder object outlives the
  // game that uses it.
  TempDir dir;
  std::unique_ptr<GameWorld> g;
};

// Holding an item does not take it out of its slot: hand and handN are copies, and slotU says
// which slot they came from. That is why slot2 still holds its item and text after being put back.
TEST_F(Backpack, SelectPutBackAndSwitchMoveTheBorderAndTheHeldItem) {
  stock({{1, "itm6", "Screwdriver"}, {2, "itm8", "Plunger"}});
  press(1);
  EXPECT_EQ(key("hand"), "itm6");
  EXPECT_EQ(key("handN"), "Screwdriver");
  EXPECT_EQ(key("slotU"), 1);
  EXPECT_EQ(border(1), 2);

  press(2);  // switch
  EXPECT_EQ(key("hand"), "itm8");
  EXPECT_EQ(key("handN"), "Plunger");
  EXPECT_EQ(key("slotU"), 2);
  EXPECT_EQ(border(1), 1);
  EXPECT_EQ(border(2), 2);

  press(2);  // put back
  EXPECT_EQ(key("hand"), "empty");
  EXPECT_EQ(key("slotU"), 0);
  EXPECT_EQ(key("slot2"), "itm8");
  EXPECT_EQ(key("slot2Item"), "Plunger");
  EXPECT_EQ(border(2), 1);
  EXPECT_EQ(shown(2), "itm8");
}

TEST_F(Backpack, AHeldItemMovesToAnEmptySlotOnTheOtherPage) {
  stock({{3, "itm8", "Plunger"}}, 3);
  // Slot 15 lies on the second page, so the page is turned before it is pressed.
  g->run("click backpack/arrow1\n");
  press(15);
  EXPECT_EQ(key("slot3"), "empty");
  EXPECT_EQ(key("slot15"), "itm8");
  EXPECT_EQ(key("slot15Item"), "Plunger");
  EXPECT_EQ(key("slot3Item"), "Plunger");  // left behind, overwritten by the next item
  EXPECT_EQ(key("hand"), "empty");
  EXPECT_EQ(key("slotU"), 0);
  EXPECT_EQ(frameOf(box(3)), 1);
  EXPECT_EQ(shown(15), "itm8");
  EXPECT_EQ(border(3), 1);
  EXPECT_EQ(border(15), 1);
}

TEST_F(Backpack, PressingAnEmptySlotWithNothingHeldChangesNothing) {
  stock({{1, "itm6", "Screwdriver"}});
  g->root().status.info = "before";
  // A copy of the whole store, so a change to any key would show and not just to those of the
  // hand.
  auto before = g->store().data();
  press(4);
  g->run("over " + box(4) + "\n");
  EXPECT_EQ(g->store().data(), before);
  EXPECT_EQ(g->root().status.info, "before");
  g->run("over " + box(1) + "\n");
  EXPECT_EQ(g->root().status.info, "Screwdriver");
}

TEST_F(Backpack, FluidFillsTheLighterAndBatteriesLoadTheFlashlightOneWayOnly) {
  stock({{1, "itm9", "Lighter"}, {2, "itm27", "Lighter fluid"}, {3, "itm7", "Flashlight"}, {4, "itm28", "Batteries"}});

  // With an empty hand, a press on a lighter without fluid or a flashlight without batteries gives
  // a message and selects nothing.
  press(1);  // the wrong way round, and empty: refused
  EXPECT_EQ(g->root().status.info, "The lighter is empty of fluid.");
  press(3);
  EXPECT_EQ(g->root().status.info, "The flashlight is missing batteries.");
  EXPECT_EQ(key("hand"), "empty");
  EXPECT_EQ(border(1), 1);
  EXPECT_EQ(border(3), 1);

  // Each supply pressed onto its item: the item changes and the supply is used up.
  const struct {
    // Both numbers are slots. The flag is the store key set to 1 by the combination, becomes is
    // the item's new hover text, and used is the supply's own key, which stays 1 although its slot
    // is emptied.
    int supply, item;
    const char *said, *flag, *becomes, *used;
  } combinations[] = {
      {2, 1, "You filled the lighter with lighter fluid.", "fluid", "Lighter full of fluid.", "itm27"},
      {4, 3, "You put the batteries into the flashlight.", "batteries", "Working flashlight", "itm28"},
  };
  for (const auto& c : combinations) {
    SCOPED_TRACE(c.said);
    // The supply has to be in hand first. In the first row, slot 2 puts the fluid in hand, and
    // slot 1 then sets fluid to 1, renames the lighter and empties slot 2.
    press(c.supply);
    press(c.item);
    EXPECT_EQ(g->root().status.info, c.said);
    EXPECT_EQ(key(c.flag), 1);
    EXPECT_EQ(key("slot" + std::to_string(c.item) + "Item"), c.becomes);
    EXPECT_EQ(key("slot" + std::to_string(c.supply)), "empty");
    EXPECT_EQ(key(c.used), 1);
    EXPECT_EQ(key("hand"), "empty");
    // An empty hand is stored unevenly: hand holds the text "empty", while handN and slotU hold
    // the number 0.
    EXPECT_EQ(key("handN"), 0);
    EXPECT_EQ(key("slotU"), 0);
    EXPECT_EQ(frameOf(box(c.supply)), 1);
    EXPECT_EQ(border(c.supply), 1);
  }
  EXPECT_EQ(frameOf(box(1) + "/itm9"), 2);
  EXPECT_EQ(shown(3), "itm7");

  press(1);  // now both are selected like any item
  EXPECT_EQ(key("hand"), "itm9");
  EXPECT_EQ(key("handN"), "Lighter full of fluid.");
  press(3);
  EXPECT_EQ(key("hand"), "itm7");
}

TEST_F(Backpack, HoldingTheLighterAndPressingTheFluidSwitchesInsteadOfFilling) {
  stock({{1, "itm9", "Lighter"}, {2, "itm27", "Lighter fluid"}, {3, "itm6", "Screwdriver"}});
  // Something else must be held first, because from an empty hand the unfilled lighter would be
  // refused.
  press(3);
  press(1);  // a switch takes even the empty lighter
  EXPECT_EQ(key("hand"), "itm9");
  press(2);
  EXPECT_EQ(key("hand"), "itm27");
  // A key that was not set reads as undefined and not as 0, which shows that no filling took
  // place.
  EXPECT_TRUE(key("fluid").undefined());
  EXPECT_EQ(key("slot1"), "itm9");
  EXPECT_EQ(frameOf(box(1) + "/itm9"), 1);
}

TEST_F(Backpack, AFullLighterTakesNoMoreFluidTheFluidSwitchesToIt) {
  stock({{1, "itm9", "Lighter full of fluid."}, {2, "itm27", "Lighter fluid"}}, 2);
  // Set after the backpack was drawn, so the press has to consult the store as it stands at that
  // moment.
  g->store().set("fluid", 1);
  press(1);
  EXPECT_EQ(key("hand"), "itm9");
  EXPECT_EQ(key("slot2"), "itm27");
}

TEST_F(Backpack, BookAndMapSlotsOpenTheirViewsAndKeepWhatIsHeld) {
  stock({{1, "itm2", "Old book"}, {2, "itm10", "Map"}, {3, "itm6", "Screwdriver"}}, 3);
  press(1);
  EXPECT_EQ(g->labelOf("zooms"), "book");
  // The flag is set by hand before each press, so the same slot is tried once with the map closed,
  // which opens it on frame 2, and once with it open, which returns it to frame 1.
  g->root().mapOpen = false;
  press(2);
  EXPECT_EQ(frameOf("mapMc"), 2);
  g->root().mapOpen = true;
  press(2);
  EXPECT_EQ(frameOf("mapMc"), 1);
  EXPECT_EQ(key("hand"), "itm6");
  EXPECT_EQ(key("slotU"), 3);
  EXPECT_EQ(border(3), 2);
  EXPECT_EQ(border(1), 1);
}

TEST_F(Backpack, PageArrowsSwapTheTwoRowsOfSlots) {
  auto x = [&](int n) { return g->stage().find("backpack/" + slot(n))->x(); };
  auto visible = [&](const char* a) { return g->stage().find(std::string("backpack/") + a)->visible(); };
  const double first = x(1), second = x(11);
  // The stage is 960 wide, so a slot at 960 or beyond lies past its right edge, out of view.
  EXPECT_LT(first, 960);
  EXPECT_GE(second, 960);
  EXPECT_TRUE(visible("arrow1"));
  EXPECT_FALSE(visible("arrow2"));
  g->run("click backpack/arrow1\n");
  // Slots pair up across the pages, 1 with 11 up to 10 with 20, each pair at one height.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_GE(x(k), 960) << k;
    EXPECT_LT(x(k + 10), 960) << k;
    EXPECT_DOUBLE_EQ(g->stage().find("backpack/" + slot(k))->y(), g->stage().find("backpack/" + slot(k + 10))->y());
  }
  EXPECT_DOUBLE_EQ(x(11), first);
  EXPECT_FALSE(visible("arrow1"));
  EXPECT_TRUE(visible("arrow2"));
  g->run("click backpack/arrow2\n");
  EXPECT_DOUBLE_EQ(x(1), first);
  EXPECT_DOUBLE_EQ(x(11), second);
  EXPECT_TRUE(visible("arrow1"));
}

TEST_F(Backpack, ClearHandEmptiesTheHeldSlotAndKeepsItsHoverText) {
  stock({{5, "itm8", "Plunger"}}, 5);
  inventory::clearHand(g->root());
  EXPECT_EQ(key("slot5"), "empty");
  EXPECT_EQ(key("slot5Item"), "Plunger");
  EXPECT_EQ(key("hand"), "empty");
  EXPECT_EQ(key("handN"), 0);
  EXPECT_EQ(key("slotU"), 0);
  EXPECT_EQ(frameOf(box(5)), 1);
  EXPECT_EQ(border(5), 1);

  // With slotU at 0 there is no slot to empty, so a second call must leave the whole store alone.
  auto before = g->store().data();
  inventory::clearHand(g->root());  // nothing held: nothing to do
  EXPECT_EQ(g->store().data(), before);
}

TEST_F(Backpack, IconsRedrawTheirStateWhenTheSlotIsDrawn) {
  // These flags precede the drawing, which reads them to choose each icon's frame: 2 for the
  // filled lighter and bottle, 1 for the flashlight, whose batteries flag is absent.
  g->store().set("fluid", 1);
  g->store().set("chemical", 1);
  stock({{1, "itm9", "Lighter full of fluid."}, {12, "itm26", "Bottle with chemical"}, {3, "itm7", "Flashlight"}});
  EXPECT_EQ(frameOf(box(1) + "/itm9"), 2);
  EXPECT_EQ(frameOf(box(12) + "/i26"), 2);
  EXPECT_EQ(frameOf(box(3) + "/i7"), 1);
  EXPECT_EQ(shown(4), "empty");
}

TEST(BackpackRelaunch, TheHeldItemKeepsItsBorderAndTheFirstPageShows) {
  TempDir dir;
  {
    GameWorld g(dir.path);
    g.playToRun();
    g.root().clip.gotoAndStop("y");
    g.run("click backpack/arrow1\n");
    auto& s = g.store();
    s.set("slot2", "itm6");
    s.set("slot2Item", "Screwdriver");
    s.set("slot12", "itm8");
    s.set("slot12Item", "Plunger");
    s.set("slotU", 12);
    s.set("hand", "itm8");
    s.set("handN", "Plunger");
    // The saved keys must have reached the folder before this game ends, since the next one reads
    // them from there.
    g.stage().flush();
  }
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");  // a saved game skips the intro
  ASSERT_EQ(g.label(), "y");
  EXPECT_EQ(g.labelOf("backpack/slot12/itemBox"), "itm8");
  auto* bord = dynamic_cast<clips::Clip*>(g.stage().find("backpack/slot12/itemBox/bord"));
  ASSERT_NE(bord, nullptr);
  EXPECT_EQ(bord->currentFrame(), 2);
  // The second page was showing when the first game ended, so this shows that the page is not
  // carried over, unlike the held item.
  EXPECT_LT(g.stage().find("backpack/slot2")->x(), 960);
  EXPECT_FALSE(g.stage().find("backpack/arrow2")->visible());
  g.run("down backpack/slot2/itemBox\n");
  EXPECT_EQ(g.store().get("hand"), "itm6");
  // The border found earlier can still be asked because switching items does not rebuild the
  // backpack.
  EXPECT_EQ(bord->currentFrame(), 1);
}

}  // namespace
