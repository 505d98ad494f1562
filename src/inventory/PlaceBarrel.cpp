// The barrel of chemical: fills the held empty bottle instead of taking it.
// Its look follows the bottle's own key, which only the page sets: it shows
// frame 2 right after a filling, but live again on the next showing until
// the bottle has been poured.
#include "inventory/Places.h"

#include "clips/Params.h"
#include "shell/GameRoot.h"

namespace inventory {

namespace {

const std::string kBottle = "itm26";
const std::string kChemical = "chemical";

// A place's params, and the filled bottle's hover text and the text for a
// bottle already filled.
struct BarrelTexts {
  std::string fullBottle, alreadyFilled;
};

BarrelTexts readTexts(const clips::ClipDef& def) {
  readPlace(def, {});
  clips::Params p(def.params);
  return {p.text("fullBottle"), p.text("alreadyText")};
}

class Barrel : public ItemUsePlace {
 public:
  explicit Barrel(clips::Clip& c) : ItemUsePlace(c, readPlace(c.def(), {})), texts_(readTexts(c.def())) {}

  void hitBP() override {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.store();
    if (!holdsAccepted(store)) {
      root.status.info = rules().hintText;
      return;
    }
    if (store.get(kChemical) == 1) {
      root.status.info = texts_.alreadyFilled;
      return;
    }
    store.set(kChemical, 1);
    std::string slot = "slot" + store.get("slotU").display();
    showFullBottle(root, slot);
    store.set(slot + "Item", texts_.fullBottle);
    store.set("handN", store.get(slot + "Item"));
    root.sound.playCollect();
    root.status.info = rules().successText;
    clip.gotoAndStop(2);
  }

 private:
  const BarrelTexts texts_;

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
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;  // the done look, or the animation toward it
  needs.children = {{"1", "hit"}};
  needs.params = [](const clips::ClipDef& def) { readTexts(def); };
  b.add("fillBottle", [](clips::Clip& c, const nlohmann::json&) { return std::make_unique<Barrel>(c); }, needs);
}

}  // namespace inventory
