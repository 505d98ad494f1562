// The five locked doors. Each sits in the close-up that its door-gated arrow
// opens while the door is locked; the right key unlocks it and takes the
// player through at once. A door has no done look: once its key holds 2 the
// arrow passes and the view is never opened again.
#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

using clips::Pointer;

namespace {

// Two blanks at the end, as the status line has always shown it.
const std::string kUnlocked = "You unlocked the door.  ";

enum class Through { Fixed, Up, Right, Down };

struct LockedDoor {
  const char* clip;
  const char* key;  // the key item, used up; its own key holds 2 once unlocked
  const char* refusal;
  Through through;
  const char* location;  // for Through::Fixed
};

constexpr LockedDoor kDoors[] = {
    {"doorUnlockercopy2", "itm1", "The door is locked, the keyhole is purple. ", Through::Fixed, "aa"},
    {"doorUnlockercopy3", "itm4", "The door is locked, the keyhole is green. ", Through::Fixed, "q"},
    {"doorUnlockercopy4", "itm5", "The door is locked, the keyhole is gold. ", Through::Up, nullptr},
    {"doorUnlockercopy5", "itm20", "The door is locked, the keyhole is silver. ", Through::Right, nullptr},
    {"doorUnlockercopy", "itm3", "The door is locked, the keyhole is blue. ", Through::Down, nullptr},
};

class Door : public clips::Behaviour {
 public:
  Door(clips::Clip& c, const LockedDoor& door) : Behaviour(c), door_(door) {
    expose("itemUse", itemUse);
    frame(1, [this] {
      shell::gameRoot(*this).openStore();
      itemUse = door_.key;
      clip.need("hit").on(Pointer::Click, "hitBP", [this] { hitBP(); });
    });
  }

  void hitBP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.store();
    if (store.get("hand") != door_.key) {
      root.playThump();
      root.info = door_.refusal;
      return;
    }
    store.set(itemUse, 2);
    root.clearHand();
    root.playCollect();
    // Set before the move, so the arrival empties it like any old message.
    root.info = kUnlocked;
    std::string there = destination(root);
    root.clip.gotoAndStop(there);
    root.child("zooms").gotoAndStop(1);
  }

  std::string itemUse;

 private:
  // The move targets of the location where the view was opened.
  std::string destination(const shell::GameRoot& r) const {
    switch (door_.through) {
      case Through::Fixed: return door_.location;
      case Through::Up: return r.upMove;
      case Through::Right: return r.rightMove;
      case Through::Down: return r.downMove;
    }
    return door_.location;
  }
  const LockedDoor& door_;
};

}  // namespace

void addDoors(clips::Behaviours& b) {
  for (const LockedDoor& door : kDoors) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", "hit"}};
    b.add(door.clip, [&door](clips::Clip& c, const nlohmann::json&) { return std::make_unique<Door>(c, door); },
          needs);
  }
}

}  // namespace inventory
