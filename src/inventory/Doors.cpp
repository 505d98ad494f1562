// The five locked doors. Each sits in the close-up that its door-gated arrow
// opens while the door is locked; the right key unlocks it and takes the
// player through at once. A door has no done look: once its key holds 2 the
// arrow passes and the view is never opened again.
#include "clips/Params.h"
#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

using clips::Pointer;

namespace {

enum class Through { Fixed, Up, Right, Down };

// A door's constants, from its params: "leadsTo" is a location, or the
// direction of the move target of the location where the view was opened.
struct LockedDoor {
  std::string key;  // the key item, used up; its own key holds 2 once unlocked
  std::string refusal;
  std::string unlocked;  // ends in two blanks, as the status line has always shown it
  Through through;
  std::string location;  // for Through::Fixed
};

LockedDoor readDoor(const nlohmann::json& params) {
  clips::Params p(params);
  std::vector<std::string> targets(shell::kLocationCodes.begin(), shell::kLocationCodes.end());
  for (const char* dir : {"up", "right", "down"}) targets.push_back(dir);
  std::string to = p.choice("leadsTo", targets);
  Through t = to == "up" ? Through::Up : to == "right" ? Through::Right : to == "down" ? Through::Down : Through::Fixed;
  return {p.text("key"), p.text("refusal"), p.text("unlocked"), t, t == Through::Fixed ? to : ""};
}

constexpr const char* kDoorClasses[] = {"doorUnlockercopy2", "doorUnlockercopy3", "doorUnlockercopy4",
                                        "doorUnlockercopy5", "doorUnlockercopy"};

class Door : public clips::Behaviour {
 public:
  Door(clips::Clip& c, LockedDoor door) : Behaviour(c), door_(std::move(door)) {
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
      root.sound.playThump();
      root.status.info = door_.refusal;
      return;
    }
    store.set(itemUse, 2);
    clearHand(root);
    root.sound.playCollect();
    // Set before the move, so the arrival empties it like any old message.
    root.status.info = door_.unlocked;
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
      case Through::Up: return r.moves.upMove;
      case Through::Right: return r.moves.rightMove;
      case Through::Down: return r.moves.downMove;
    }
    return door_.location;
  }
  const LockedDoor door_;
};

}  // namespace

void addDoors(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "hit"}};
  for (const char* name : kDoorClasses) b.addReading<Door>(name, readDoor, needs);
}

}  // namespace inventory
