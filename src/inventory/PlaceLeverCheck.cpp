// The glass case in the upper gallery: it opens when it is built while both
// wall levers are down. It tests only then; a lever pulled while the case
// is on screen is seen the next time the case is built.
#include "inventory/Places.h"
#include "shell/GameRoot.h"

namespace inventory {

namespace {

const std::string kUnlocked = "redBlueUnlock";
const std::string kRedLever = "redLever";
const std::string kBlueLever = "blueLever";

class LeverCheck : public clips::Behaviour {
 public:
  explicit LeverCheck(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      if (store.get(kUnlocked) == 1)
        clip.nextFrame();
      else
        clip.stop();
      // Both steps may run; the case has two frames, so it rests on the
      // unlocked look either way.
      if (store.get(kRedLever) == 1 && store.get(kBlueLever) == 1) {
        store.set(kUnlocked, 1);
        clip.nextFrame();
      }
    });
  }
};

}  // namespace

void addLeverCheck(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;
  b.add<LeverCheck>("Symbol50_706", needs);
}

}  // namespace inventory
