// The 200 orbs: one behaviour, each clip holding its own save key. Once the
// sacred jar is owned a click collects the orb and adds it to the total.
#include <utility>

#include "orbs/Orbs.h"
#include "shell/GameRoot.h"

namespace orbs {

using clips::Clip;
using clips::Pointer;

namespace {

constexpr const char* kJar = "itm19";
constexpr const char* kOrbCount = "orbCount";
constexpr int kCollected = 2;
constexpr const char* kCollectedText = "You collected an orb.";
constexpr const char* kNeedJarText = "You need something to hold orbs.";

// Clips whose key is not the one their number suggests. The save knows an
// orb by its key, never by its clip, so these must stay as they are.
constexpr std::pair<int, int> kKeyExceptions[] = {{1, 2}, {2, 4}, {4, 5}, {5, 1}, {37, 38}, {38, 37}};

class Orb : public clips::Behaviour {
 public:
  Orb(Clip& c, std::string key) : Behaviour(c), key_(std::move(key)) {
    expose("itemUse", itemUse);
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      itemUse = key_;
      if (store.get(itemUse) == kCollected)
        clip.nextFrame();
      else
        clip.stop();
      // The collected look has no button, so an orb counts once.
      if (auto* orb = clip.child("orb")) orb->on(Pointer::Click, "hitBP", [this] { hitBP(); });
    });
  }

  void hitBP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.store();
    if (store.get(kJar).undefined()) {
      root.status.info = kNeedJarText;
      return;
    }
    store.set(itemUse, kCollected);
    root.sound.playOrb();
    // No total in the store yet: count from 0, not from an undefined value.
    clips::Value count = store.get(kOrbCount);
    store.set(kOrbCount, (count.isNumber() ? count.number() : 0) + 1);
    root.status.info = kCollectedText;
    clip.nextFrame();
  }

  std::string itemUse;

 private:
  std::string key_;
};

}  // namespace

std::string orbClipName(int n) { return n == 1 ? "orbMccopy" : "orbMccopy" + std::to_string(n); }

std::string orbKeyOf(int n) {
  for (auto [clipNumber, keyNumber] : kKeyExceptions)
    if (clipNumber == n) return "orb" + std::to_string(keyNumber);
  return "orb" + std::to_string(n);
}

void addOrbClips(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;
  needs.children = {{"1", "orb"}};
  for (int n = 1; n <= kOrbClips; ++n) {
    std::string key = orbKeyOf(n);
    b.add(orbClipName(n), [key](Clip& c, const nlohmann::json&) { return std::make_unique<Orb>(c, key); }, needs);
  }
}

}  // namespace orbs
