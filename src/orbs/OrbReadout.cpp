// The orb read-out: a click puts the exact orb total on the status line.
#include <cmath>

#include "clips/Params.h"
#include "orbs/Orbs.h"
#include "shell/GameRoot.h"

namespace orbs {

using clips::Clip;
using clips::Pointer;

namespace {

constexpr const char* kOrbCount = "orbCount";

// The status line around the total, from the params: "before" ends in a
// blank, "after" starts with one.
struct ReadoutText {
  std::string before, after;
};

ReadoutText readText(const nlohmann::json& params) {
  clips::Params p(params);
  return {p.text("before"), p.text("after")};
}

class OrbReadout : public clips::Behaviour {
 public:
  OrbReadout(Clip& c, ReadoutText text) : Behaviour(c), text_(std::move(text)) {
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
    root.status.info = text_.before + std::to_string(orbs) + text_.after;
  }

 private:
  const ReadoutText text_;
};

}  // namespace

void addOrbReadout(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "btn1"}};
  b.addReading<OrbReadout>("text2copy4", readText, needs);
}

}  // namespace orbs
