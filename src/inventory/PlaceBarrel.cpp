// The barrel of chemical: fills the held empty bottle instead of taking it.
// Its look follows the bottle's own key, which only the page sets: it shows
// frame 2 right after a filling, but live again on the next showing until
// the bottle has been poured.
#include "inventory/Places.h"
#include "shell/GameRoot.h"

namespace inventory {

namespace {

const std::string kBottle = "itm26";
const std::string kChemical = "chemical";
const std::string kFullBottle = "Bottle with chemical";
const std::string kFilled = "You filled the bottle with the chemical.";
const std::string kAlreadyFilled = "You already filled the bottle with the chemical.";
const std::string kBarrelHint = "The barrel is full of some chemical. ";

PlaceRules barrelRules() {
  PlaceRules r;
  r.doneKey = kBottle;
  r.accepts = {kBottle};
  r.usedUp = false;
  r.hintText = kBarrelHint;
  return r;
}

class Barrel : public ItemUsePlace {
 public:
  explicit Barrel(clips::Clip& c) : ItemUsePlace(c, barrelRules()) {}

  void hitBP() override {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.store();
    if (!holdsAccepted(store)) {
      root.status.info = kBarrelHint;
      return;
    }
    if (store.get(kChemical) == 1) {
      root.status.info = kAlreadyFilled;
      return;
    }
    store.set(kChemical, 1);
    std::string slot = "slot" + store.get("slotU").display();
    showFullBottle(root, slot);
    store.set(slot + "Item", kFullBottle);
    store.set("handN", store.get(slot + "Item"));
    root.sound.playCollect();
    root.status.info = kFilled;
    clip.gotoAndStop(2);
  }

 private:
  // The bottle's picture in the slot that holds it; the slot may be off
  // the bar's shown page, but it is always there.
  static void showFullBottle(shell::GameRoot& root, const std::string& slot) {
    auto* s = dynamic_cast<clips::Clip*>(root.child("backpack").child(slot));
    auto* box = s ? dynamic_cast<clips::Clip*>(s->child("itemBox")) : nullptr;
    auto* bottle = box ? dynamic_cast<clips::Clip*>(box->child("i26")) : nullptr;
    if (bottle) bottle->gotoAndStop(2);
  }
};

}  // namespace

void addBarrel(clips::Behaviours& b) {
  b.add("fillBottle", [](clips::Clip& c, const nlohmann::json&) { return std::make_unique<Barrel>(c); },
        ItemUsePlace::needs(barrelRules()));
}

}  // namespace inventory
