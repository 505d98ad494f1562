// The orb bar and its holder at the top right. The holder stays hidden until
// the sacred jar is taken (the jar pickup shows it); the bar's width follows
// the orb total each time its looping timeline passes frame 1.
#include "orbs/Orbs.h"
#include "shell/GameRoot.h"

namespace orbs {

using clips::Clip;

namespace {

constexpr const char* kJar = "itm19";
constexpr const char* kOrbCount = "orbCount";
constexpr double kUnitsPerOrb = 0.5;  // 200 orbs fill 100 units

class OrbHolder : public clips::Behaviour {
 public:
  explicit OrbHolder(Clip& c) : Behaviour(c) {
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      if (store.get(kJar).undefined()) clip.setVisible(false);
    });
  }
};

class OrbBar : public clips::Behaviour {
 public:
  explicit OrbBar(Clip& c) : Behaviour(c) {
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      // Before the first "run" of a new game there is no total: keep the width.
      clips::Value count = store.get(kOrbCount);
      if (count.isNumber()) clip.need("obar").setWidth(count.number() * kUnitsPerOrb);
    });
  }
};

}  // namespace

void addOrbBar(clips::Behaviours& b) {
  clips::BehaviourNeeds holder;
  holder.children = {{"1", "orbBar"}};
  b.add<OrbHolder>("Symbol5", holder);
  clips::BehaviourNeeds bar;
  bar.minFrames = 2;  // it must loop back to frame 1 to follow the total
  bar.children = {{"1", "obar"}, {"1", "glow"}};
  b.add<OrbBar>("orbBar", bar);
}

}  // namespace orbs
