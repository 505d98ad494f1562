// The Item-use place, and the nine fixtures of the house that take an item.
#include "inventory/Places.h"

#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

using clips::Pointer;

namespace {

bool chemicalInBottle(const clips::SaveStore& s) { return s.get("chemical") == 1; }

// Every hint but the wooden panel's ends in a blank and the panel's starts
// with one: the status line shows them as they stand.
const struct {
  const char* clip;
  PlaceRules rules;
} kPlaces[] = {
    {"ghostKill",
     {.doneKey = "itm24", .accepts = {"itm24"},
      .successText = "You used the sacred dagger on the evil spirit!",
      .hintText = "An evil spirit, how can you destroy it? "}},
    {"iceCrystal",
     {.doneKey = "itm29", .accepts = {"itm29"},
      .successText = "You used the magic wand on the giant ice wall!",
      .hintText = "How strange! A giant ice wall. ", .stopFrame = 40}},
    {"keyFind",
     {.doneKey = "itm26", .accepts = {"itm26"}, .extraCondition = chemicalInBottle,
      .successText = "You poured the chemical onto the page.",
      .hintText = "There's something strange about this. "}},
    {"lightKillEye",
     {.doneKey = "itm23", .accepts = {"itm23"},
      .successText = "You used the bow on the strange eye.",
      .hintText = "A strange eye, try to get rid of it. ", .stopFrame = 107}},
    {"removepanel2",
     {.doneKey = "itm25", .accepts = {"itm25"},
      .successText = "You used the sharp metal to pry off the cover.",
      .hintText = "This cover is somewhat loose. "}},
    // The screwdriver is a tool: it stays held, and the sink is silent.
    {"sink",
     {.doneKey = "drain2", .accepts = {"itm6"}, .usedUp = false, .collectSound = false,
      .successText = "You unscrewed the drain cover...",
      .hintText = "The drain cover won't budge. "}},
    {"starFloor",
     {.doneKey = "itm21", .accepts = {"itm21"},
      .successText = "You placed Pandora's box!",
      .hintText = "Oh no! Find a way to destroy the wraith! ", .stopFrame = 79}},
    {"toiletMc",
     {.doneKey = "itm8", .accepts = {"itm8"},
      .successText = "You used the plunger to unclog the toilet.",
      .hintText = "The toilet is clogged, find a way to unclog it! "}},
    {"unlockPuzzle",
     {.doneKey = "itm22", .accepts = {"itm22"},
      .successText = "You placed the amulet into the slot.",
      .hintText = " There's a round slot in the wooden panel."}},
};

}  // namespace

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
    root.info = rules_.hintText;
    return;
  }
  // The done key goes first: clearHand leaves item keys alone, so a used-up
  // item's key ends at 2.
  store.set(itemUse, 2);
  if (rules_.usedUp) root.clearHand();
  if (rules_.collectSound) root.playCollect();
  root.info = rules_.successText;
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

clips::BehaviourNeeds ItemUsePlace::needs(const PlaceRules& rules) {
  clips::BehaviourNeeds n;
  n.children = {{"1", "hit"}};
  if (rules.playsOn()) {
    n.minFrames = rules.stopFrame;
    n.labels = {{"end", 0}};
  } else {
    n.minFrames = 2;
  }
  return n;
}

void addPlace(clips::Behaviours& b, const std::string& className, PlaceRules rules) {
  clips::BehaviourNeeds needs = ItemUsePlace::needs(rules);
  b.add(
      className,
      [rules = std::move(rules)](clips::Clip& c, const nlohmann::json&) {
        return std::make_unique<ItemUsePlace>(c, rules);
      },
      std::move(needs));
}

void addPlaces(clips::Behaviours& b) {
  for (const auto& place : kPlaces) addPlace(b, place.clip, place.rules);
  addBarrel(b);
  addLeverCheck(b);
}

}  // namespace inventory
