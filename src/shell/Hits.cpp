// Generic hit clips: small buttons that step, play or reset the clip that
// contains them, or put a fixed message on the status line.
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

using clips::Clip;
using clips::Pointer;

namespace {

enum class Act { Next, Prev, Play, First, None };

struct HitRule {
  const char* clip;
  const char* button;
  const char* handler;
  bool stopsItself;
  const char* message;  // null: none
  Act act;
};

constexpr HitRule kHits[] = {
    {"NextFrameHit", "btn1", "b33BP", true, nullptr, Act::Next},
    {"prevFrame", "btn1", "b33BP", true, nullptr, Act::Prev},
    {"playHit", "btn1", "b33BP", true, nullptr, Act::Play},
    {"goto1", "btn1", "b33BP", true, nullptr, Act::First},
    {"Symbol158copy", "backBtn", "backBtnBP", false, nullptr, Act::First},
    {"_gotoNfCompass", "btn1", "b33BP", true, "You touched the compass point.", Act::Next},
    {"goto1copy", "btn1", "b33BP", true, "You touched the compass point.", Act::First},
    {"TextHitcopy", "btn1", "b33BP", true, "This doesn't look good....", Act::None},
    {"TextHit", "btn1", "b33BP", true, "Use this to say something!", Act::None},
    {"_NonHit_main", "btn1", "b33BP", true, nullptr, Act::None},
};

class Hit : public clips::Behaviour {
 public:
  Hit(Clip& c, const HitRule& rule) : Behaviour(c), rule_(rule) {
    frame(1, [this] {
      auto& button = clip.need(rule_.button);
      button.on(Pointer::Click, rule_.handler, [this] { press(); });
      // A hit that does nothing at all only shields what lies beneath.
      button.setBlocker(rule_.act == Act::None && !rule_.message);
      if (rule_.stopsItself) clip.gotoAndStop(1);
    });
  }

 private:
  void press() {
    if (rule_.message) gameRoot(*this).status.info = rule_.message;
    Clip* container = clip.parent();
    if (!container) return;
    switch (rule_.act) {
      case Act::Next: container->nextFrame(); break;
      case Act::Prev: container->prevFrame(); break;
      case Act::Play: container->play(); break;
      case Act::First: container->gotoAndStop(1); break;
      case Act::None: break;
    }
  }
  const HitRule& rule_;
};

// A hit used once and remembered in the store.
class Dohit : public clips::Behaviour {
 public:
  explicit Dohit(Clip& c) : Behaviour(c) {
    expose("whatYouDid", whatYouDid);
    frame(1, [this] {
      auto& store = gameRoot(*this).openStore();
      whatYouDid = "doSomething";
      if (store.get(whatYouDid) == true)
        clip.nextFrame();
      else
        clip.gotoAndStop(1);
      if (auto* hit = clip.child("hit")) hit->on(Pointer::Click, "hitBP", [this] { hitBP(); });
    });
  }

  void hitBP() {
    GameRoot& root = gameRoot(*this);
    root.store().set(whatYouDid, true);
    root.status.info = "You did something, now you will go to the next frame. ";
    clip.nextFrame();
  }

  std::string whatYouDid;
};

}  // namespace

void addHits(clips::Behaviours& b) {
  for (const HitRule& rule : kHits) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", rule.button}};
    b.add(rule.clip, [&rule](Clip& c, const nlohmann::json&) { return std::make_unique<Hit>(c, rule); }, needs);
  }
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "hit"}};
  b.add<Dohit>("Dohit", needs);
}

}  // namespace shell
