// The Item-use place, and the nine fixtures of the house that take an item.
#include "inventory/Places.h"

#include "clips/Params.h"
#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

using clips::Pointer;

namespace {

bool chemicalInBottle(const clips::SaveStore& s) { return s.get("chemical") == 1; }

// The nine fixtures; each clip's params hold its constants.
const char* const kFixtures[] = {"ghostKill", "iceCrystal", "lightKillEye", "removepanel2",
                                  "sink",      "starFloor",  "toiletMc",     "unlockPuzzle"};

}  // namespace

static bool flagOr(const clips::Params& p, const char* key, bool otherwise) { return p.has(key) ? p.flag(key) : otherwise; }

// A place's constants from its params; its conditions stay in code.
PlaceRules readPlace(const clips::ClipDef& def, const PlaceConditions& conditions) {
  clips::Params p(def.params);
  PlaceRules r;
  r.doneKey = p.text("doneKey");
  r.accepts = p.texts("accepts");
  r.extraCondition = conditions.extraCondition;
  r.visibleWhen = conditions.visibleWhen;
  r.usedUp = flagOr(p, "usedUp", true);
  r.collectSound = flagOr(p, "collectSound", true);
  r.successText = p.text("successText");
  r.hintText = p.text("hintText");
  r.stopFrame = p.has("stopFrame") ? p.integer("stopFrame") : 0;
  if (r.stopFrame < 0 || r.stopFrame > def.frames) throw clips::ParamError("stopFrame", "not a frame of the clip");
  if (r.playsOn() && !def.frameOf("end")) throw clips::ParamError("stopFrame", "an animated place needs the label 'end'");
  return r;
}


ItemUsePlace::ItemUsePlace(clips::Clip& c, PlaceRules rules) : Behaviour(c), rules_(std::move(rules)) {
  expose("itemUse", itemUse);
  frame(1, [this] { restore(); });
  if (rules_.playsOn()) frame(rules_.stopFrame, [this] { clip.stop(); });
}

void ItemUsePlace::restore() {
  auto& store = shell::gameRoot(*this).openStore();
  if (rules_.visibleWhen) clip.setVisible(rules_.visibleWhen(store));
  itemUse = rules_.doneKey;
  if (store.get(itemUse) == 2) {
    if (rules_.playsOn())
      clip.gotoAndStop("end");
    else
      clip.gotoAndStop(2);
    return;
  }
  clip.stop();
  clip.need("hit").on(Pointer::Click, "hitBP", [this] { hitBP(); });
}

void ItemUsePlace::hitBP() {
  shell::GameRoot& root = shell::gameRoot(*this);
  auto& store = root.store();
  if (!holdsAccepted(store) || (rules_.extraCondition && !rules_.extraCondition(store))) {
    root.status.info = rules_.hintText;
    return;
  }
  // The done key goes first: clearHand leaves item keys alone, so a used-up
  // item's key ends at 2.
  store.set(itemUse, 2);
  if (rules_.usedUp) clearHand(root);
  if (rules_.collectSound) root.sound.playCollect();
  root.status.info = rules_.successText;
  takeDoneStep();
}

bool ItemUsePlace::holdsAccepted(const clips::SaveStore& store) const {
  clips::Value hand = store.get("hand");
  for (const std::string& id : rules_.accepts)
    if (hand == id) return true;
  return false;
}

void ItemUsePlace::takeDoneStep() {
  if (!rules_.playsOn()) {
    clip.gotoAndStop(2);
    return;
  }
  // The animation starts on the next display frame; until then the live
  // look, and its click area, are still on screen. A second click in that
  // gap must not answer with the hint over the success text.
  clip.need("hit").setMouseEnabled(false);
  clip.gotoAndPlay(1);
}

void addPlace(clips::Behaviours& b, const std::string& className, PlaceConditions conditions) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;  // the done look, or the animation toward it
  needs.children = {{"1", "hit"}};
  needs.params = [conditions](const clips::ClipDef& def) { readPlace(def, conditions); };
  b.add(className, [conditions](clips::Clip& c, const nlohmann::json&) {
    return std::make_unique<ItemUsePlace>(c, readPlace(c.def(), conditions));
  }, std::move(needs));
}

void addPlaces(clips::Behaviours& b) {
  for (const char* clip : kFixtures) addPlace(b, clip);
  addPlace(b, "keyFind", {.extraCondition = chemicalInBottle});
  addBarrel(b);
  addLeverCheck(b);
}

}  // namespace inventory
