// The orb read-out: a click puts the exact orb total on the status line.
#include <cmath>

#include "orbs/Orbs.h"
#include "shell/GameRoot.h"

namespace orbs {

using clips::Clip;
using clips::Pointer;

namespace {

constexpr const char* kOrbCount = "orbCount";
constexpr const char* kBefore = "You have ";
constexpr const char* kAfter = " orbs";

class OrbReadout : public clips::Behaviour {
 public:
  explicit OrbReadout(Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.stop();
      clip.need("btn1").on(Pointer::Click, "b33BP", [this] { b33BP(); });
    });
  }

  void b33BP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    clips::Value count = root.openStore().get(kOrbCount);
    // No total yet reads as none, never as "undefined".
    long long orbs = count.isNumber() ? std::llround(count.number()) : 0;
    root.status.info = kBefore + std::to_string(orbs) + kAfter;
  }
};

}  // namespace

void addOrbReadout(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "btn1"}};
  b.add<OrbReadout>("text2copy4", needs);
}

}  // namespace orbs
