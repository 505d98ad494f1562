// The pickups: forty clips, one behaviour. A press on the picture `itm`
// puts the item into the lowest-numbered free backpack slot; the four shop
// copies charge orbs first, the sacred jar also shows the orb bar.
#include <string>

#include "clips/Params.h"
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

// One row of the item catalogue, read from the pickup clip's params.
struct PickupEntry {
  std::string item;
  std::string name;  // the slot's hover text
  std::string text;  // the status line on taking it
  Pointer input;
  int price;         // in orbs; 0 for a free pickup
  bool showsOrbBar;
};

PickupEntry readEntry(const nlohmann::json& params) {
  clips::Params p(params);
  return {p.text("item"),
          p.text("name"),
          p.text("text"),
          p.choice("input", {"click", "down"}) == "down" ? Pointer::Down : Pointer::Click,
          p.has("price") ? p.integer("price") : 0,
          p.has("orbBar") && p.flag("orbBar")};
}

// The pickup classes; each clip's params say what it gives.
constexpr const char* kPickupClasses[] = {
    "Item_1",  "Item_2",      "Item_3",  "Item_4",      "Item_5",    "Item_6",  "Item_7",       "Item_8",
    "i9",      "Item_10",     "Item_10copy", "Item_11", "Item_12copy", "Item_13_0", "Item_14",  "Item_15",
    "Item_16", "Item_17",     "Item_18", "Item_18copy", "Item_19",   "Item_20", "Item_21",      "Item_22",
    "Item_23", "Item_12copy2", "Item_24", "Item_11copy", "Item_25",  "Item_26", "Item_27",      "Item_28",
    "Item_29", "Item_30",     "Item_31", "Item_32",     "Item_33",   "Item_34", "Item_35",      "Item_36",
};

class Pickup : public clips::Behaviour {
 public:
  Pickup(Clip& c, PickupEntry entry) : Behaviour(c), entry_(std::move(entry)) {
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      auto& itm = clip.need("itm");
      // Any value counts: a used-up item (2) is not offered again either.
      if (!store.get(entry_.item).undefined()) itm.setVisible(false);
      itm.on(entry_.input, "itmBP", [this] { itmBP(); });
    });
  }

  // Gives the item without looking at its key: a visible picture always
  // gives, which is why the two copies of a shop item never share a screen.
  void itmBP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.openStore();
    if (entry_.price > 0 && !(store.get("orbCount").number() >= entry_.price)) {
      root.status.info = kTooFewOrbs;
      return;
    }
    for (int k = 1; k <= kSlots; ++k) {
      const std::string slot = "slot" + std::to_string(k);
      if (!(store.get(slot) == "empty")) continue;
      if (entry_.price > 0) store.set("orbCount", store.get("orbCount").number() - entry_.price);
      if (entry_.showsOrbBar) root.child("obar").setVisible(true);
      root.sound.playCollect();
      store.set(entry_.item, 1);
      store.set(slot, entry_.item);
      root.status.info = entry_.text;
      clip.need("itm").setVisible(false);
      store.set(slot + "Item", entry_.name);
      root.child("backpack").needClip(slot).needClip("itemBox").gotoAndStop(entry_.item);
      return;
    }
    root.status.info = kNoRoom;
  }

 private:
  const PickupEntry entry_;
};

}  // namespace

void addItems(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "itm"}};
  for (const char* name : kPickupClasses) b.addReading<Pickup>(name, readEntry, needs);
}

}  // namespace inventory
