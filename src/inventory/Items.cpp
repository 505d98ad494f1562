// The pickups: forty clips, one behaviour. A press on the picture `itm`
// puts the item into the lowest-numbered free backpack slot; the four shop
// copies charge orbs first, the sacred jar also shows the orb bar.
#include <string>

#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

namespace {

using clips::Clip;
using clips::Pointer;

constexpr const char* kNoRoom = "You don't have enough room!";
constexpr const char* kTooFewOrbs = "You don't have enough orbs to purchase this. Nice try.";
// Slots count from 1, and the number becomes part of the store keys: slot 3 keeps its item id
// under "slot3" and its hover text under "slot3Item".
constexpr int kSlots = 20;

// Rows may share an item: Item_10 is free and Item_10copy costs 25 orbs, yet both give itm10.
// Taking either sets the same key, so the other is hidden when its frame 1 next runs.
struct PickupEntry {
  const char* clip;
  // Serves as the store key, as the value written into the slot and as the frame name in the
  // slot's `itemBox`, so all three must agree.
  const char* item;
  const char* name;  // the slot's hover text; some end in a blank on purpose
  const char* text;  // the status line on taking it
  Pointer input;
  int price;         // in orbs; 0 for a free pickup
  bool showsOrbBar;
};

constexpr Pointer kClick = Pointer::Click;
constexpr Pointer kDown = Pointer::Down;

// The item catalogue, one row per pickup clip.
constexpr PickupEntry kPickups[] = {
    {"Item_1", "itm1", "Purple key", "You found a purple key.", kClick, 0, false},
    {"Item_2", "itm2", "Old book", "You found an old book.", kClick, 0, false},
    {"Item_3", "itm3", "Blue key", "You found a blue key.", kClick, 0, false},
    {"Item_4", "itm4", "Green key", "You found a green key.", kDown, 0, false},
    {"Item_5", "itm5", "Gold key", "You found a gold key.", kDown, 0, false},
    {"Item_6", "itm6", "Screwdriver", "You found a screwdriver.", kClick, 0, false},
    {"Item_7", "itm7", "Flashlight", "You found a flashlight.", kClick, 0, false},
    {"Item_8", "itm8", "Plunger", "You took the plunger.", kDown, 0, false},
    {"i9", "itm9", "Lighter", "You found a lighter.", kDown, 0, false},
    {"Item_10", "itm10", "Map", "You found a map!", kDown, 0, false},
    {"Item_10copy", "itm10", "Map", "You bought the map!", kDown, 25, false},
    {"Item_11", "itm11", "Red gem", "You found a red gem.", kClick, 0, false},
    {"Item_12copy", "itm12", "Red gem", "You found a red gem.", kDown, 0, false},
    {"Item_13_0", "itm13", "Red gem", "You found a red gem.", kClick, 0, false},
    {"Item_14", "itm14", "Red gem", "You found a red gem.", kClick, 0, false},
    {"Item_15", "itm15", "Red gem", "You found a red gem.", kDown, 0, false},
    {"Item_16", "itm16", "Red gem", "You found a red gem.", kDown, 0, false},
    {"Item_17", "itm17", "Red gem", "You found a red gem.", kDown, 0, false},
    {"Item_18", "itm18", "Crystal ball ", "You took the crystal ball.", kDown, 0, false},
    {"Item_18copy", "itm18", "Crystal ball ", "You bought the crystal ball.", kDown, 60, false},
    {"Item_19", "itm19", "Sacred jar", "You found a sacred jar.", kDown, 0, true},
    {"Item_20", "itm20", "Silver key ", "You took the silver key.", kDown, 0, false},
    {"Item_21", "itm21", "Pandora's box", "You found Pandora's box!", kClick, 0, false},
    {"Item_22", "itm22", "Amulet", "You found an amulet.", kClick, 0, false},
    {"Item_23", "itm23", "Light bow and arrow", "You bought the light bow and arrow.", kClick, 0, false},
    {"Item_12copy2", "itm23", "Light bow and arrow", "You bought the light bow and arrow.", kDown, 40, false},
    {"Item_24", "itm24", "Sacred dagger", "You bought the sacred dagger.", kClick, 0, false},
    {"Item_11copy", "itm24", "Sacred dagger", "You bought the sacred dagger.", kClick, 35, false},
    {"Item_25", "itm25", "Sharp metal", "You found a piece of sharp metal.", kClick, 0, false},
    {"Item_26", "itm26", "Empty bottle", "You found an empty bottle.", kClick, 0, false},
    {"Item_27", "itm27", "Lighter fluid", "You found lighter fluid.", kClick, 0, false},
    {"Item_28", "itm28", "Batteries", "You found some batteries.", kClick, 0, false},
    {"Item_29", "itm29", "Magic wand", "You found a magic wand.", kClick, 0, false},
    {"Item_30", "itm30", "Skull key", "You found a skull key.", kClick, 0, false},
    {"Item_31", "itm31", "Candle", "You found a candle.", kClick, 0, false},
    {"Item_32", "itm32", "Candle", "You found a candle.", kClick, 0, false},
    {"Item_33", "itm33", "Candle", "You found a candle.", kClick, 0, false},
    {"Item_34", "itm34", "Candle", "You found a candle.", kClick, 0, false},
    {"Item_35", "itm35", "Candle", "You found a candle.", kClick, 0, false},
    {"Item_36", "itm36", "Candle", "You found a candle.", kClick, 0, false},
};

// Keeps no state beyond its row. Whether the item was taken lives in the store, so a rebuilt clip
// finds it again.
class Pickup : public clips::Behaviour {
 public:
  Pickup(Clip& c, const PickupEntry& entry) : Behaviour(c), entry_(entry) {
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      auto& itm = clip.need("itm");
      // Any value counts: a used-up item (2) is not offered again either.
      if (!store.get(entry_.item).undefined()) itm.setVisible(false);
      // Attached even when the picture was just hidden; being invisible is what keeps it from
      // being pressed.
      itm.on(entry_.input, "itmBP", [this] { itmBP(); });
    });
  }

  // Gives the item without looking at its key: a visible picture always
  // gives, which is why the two copies of a shop item never share a screen.
  void itmBP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.openStore();
    // The negated >= also refuses a count that is NaN, which a plain < would let through. Having
    // exactly the price is enough. This test comes before the search for a slot, so a poor player
    // with a full backpack reads about the orbs.
    if (entry_.price > 0 && !(store.get("orbCount").number() >= entry_.price)) {
      root.info = kTooFewOrbs;
      return;
    }
    // Only the value "empty" marks a slot as free. With slot1 and slot2 taken and slot3 empty, the
    // first two passes skip and k = 3 takes the item.
    for (int k = 1; k <= kSlots; ++k) {
      const std::string slot = "slot" + std::to_string(k);
      if (!(store.get(slot) == "empty")) continue;
      // Charged only once a slot is found, so a full backpack costs nothing. With 60 orbs, the
      // 25-orb map leaves 35.
      if (entry_.price > 0) store.set("orbCount", store.get("orbCount").number() - entry_.price);
      if (entry_.showsOrbBar) root.child("obar").setVisible(true);
      root.playCollect();
      // 1 means taken and not yet used up; doors and places later raise their item's key to 2.
      store.set(entry_.item, 1);
      store.set(slot, entry_.item);
      root.info = entry_.text;
      // The test on frame 1 does not run again by itself, so without this a second press would put
      // the same item into another slot.
      clip.need("itm").setVisible(false);
      // Filling the bottle at the barrel later overwrites this text for the slot in use.
      store.set(slot + "Item", entry_.name);
      root.child("backpack").needClip(slot).needClip("itemBox").gotoAndStop(entry_.item);
      return;
    }
    // Reached only when no slot was free. The store is untouched and the picture stays, so the
    // player can try again after making room.
    root.info = kNoRoom;
  }

 private:
  // Refers to a row of kPickups, which lives as long as the program, so it outlasts every clip.
  const PickupEntry& entry_;
};

}  // namespace

void addItems(clips::Behaviours& b) {
  for (const PickupEntry& entry : kPickups) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", "itm"}};
    // The capture binds to the table row itself, not to a loop copy, so it stays valid when clips
    // are built after this loop ends.
    b.add(entry.clip, [&entry](Clip& c, const nlohmann::json&) { return std::make_unique<Pickup>(c, entry); }, needs);
  }
}

}  // namespace inventory
