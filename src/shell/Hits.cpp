// Generic hit clips: small buttons that step, play or reset the clip that
// contains them, or put a fixed message on the status line.
#include "clips/Params.h"
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

using clips::Clip;
using clips::Pointer;

namespace {

// What a press does to the clip that contains the hit; None leaves it alone, for hits that only
// show a message or block.
enum class Act { Next, Prev, Play, First, None };

// One kind of hit: the clip it is registered for, the child button that takes the click, the
// handler's name, and whether frame 1 holds the hit still.
struct HitRule {
  const char* clip;
  const char* button;
  const char* handler;
  bool stopsItself;
  Act act;
};

// The status line's text on a press, from the clip's params; none without.
std::string readMessage(const nlohmann::json& params) {
  // An empty result stands for "no message" from here on, so a hit with empty text acts like one
  // without any.
  clips::Params p(params);
  return p.has("message") ? p.text("message") : "";
}

// Hit objects and their factories refer to these rows, so the table must outlive them, as its
// static storage ensures.
constexpr HitRule kHits[] = {
    {"NextFrameHit", "btn1", "b33BP", true, Act::Next},
    {"prevFrame", "btn1", "b33BP", true, Act::Prev},
    {"playHit", "btn1", "b33BP", true, Act::Play},
    {"goto1", "btn1", "b33BP", true, Act::First},
    {"Symbol158copy", "backBtn", "backBtnBP", false, Act::First},
    {"_gotoNfCompass", "btn1", "b33BP", true, Act::Next},
    {"goto1copy", "btn1", "b33BP", true, Act::First},
    {"TextHitcopy", "btn1", "b33BP", true, Act::None},
    {"TextHit", "btn1", "b33BP", true, Act::None},
    {"_NonHit_main", "btn1", "b33BP", true, Act::None},
};

class Hit : public clips::Behaviour {
 public:
  Hit(Clip& c, const HitRule& rule, std::string message) : Behaviour(c), rule_(rule), message_(std::move(message)) {
    frame(1, [this] {
      auto& button = clip.need(rule_.button);
      button.on(Pointer::Click, rule_.handler, [this] { press(); });
      // A hit that does nothing at all only shields what lies beneath.
      button.setBlocker(rule_.act == Act::None && message_.empty());
      if (rule_.stopsItself) clip.gotoAndStop(1);
    });
  }

 private:
  // The message is written first, so a hit without a parent still shows it. With no message, the
  // status line keeps its text.
  void press() {
    if (!message_.empty()) gameRoot(*this).status.info = message_;
    Clip* container = clip.parent();
    if (!container) return;
    switch (rule_.act) {
      // The step is taken by the container, not by the hit.
      case Act::Next: container->nextFrame(); break;
      case Act::Prev: container->prevFrame(); break;
      case Act::Play: container->play(); break;
      case Act::First: container->gotoAndStop(1); break;
      case Act::None: break;
    }
  }
  const HitRule& rule_;
  const std::string message_;
};

// A hit used once and remembered in the store.
class Dohit : public clips::Behaviour {
 public:
  Dohit(Clip& c, std::string message) : Behaviour(c), message_(std::move(message)) {
    expose("whatYouDid", whatYouDid);
    frame(1, [this] {
      auto& store = gameRoot(*this).openStore();
      // This text is the save key itself, so every Dohit clip shares one remembered state.
      whatYouDid = "doSomething";
      // A store that already holds true skips ahead to the used state; anything else, including an
      // undefined key, rests on frame 1.
      if (store.get(whatYouDid) == true)
        clip.nextFrame();
      else
        clip.gotoAndStop(1);
      // Looked up after the frame change, when the button may not be there; only frame 1 is
      // required to have it.
      if (auto* hit = clip.child("hit")) hit->on(Pointer::Click, "hitBP", [this] { hitBP(); });
    });
  }

  // Stores the use before stepping on, so the next showing starts in the used state. Unlike Hit,
  // it writes the message even when empty, which blanks the status line.
  void hitBP() {
    GameRoot& root = gameRoot(*this);
    root.store().set(whatYouDid, true);
    root.status.info = message_;
    clip.nextFrame();
  }

  std::string whatYouDid;

 private:
  const std::string message_;
};

}  // namespace

void addHits(clips::Behaviours& b) {
  for (const HitRule& rule : kHits) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", rule.button}};
    // The text read here is dropped; the factory reads it again for each clip it builds.
    needs.params = [](const clips::ClipDef& def) { readMessage(def.params); };
    // Captures the table row by reference, but the message is handed over as the clip's own
    // string.
    b.add(rule.clip, [&rule](Clip& c, const nlohmann::json& p) { return std::make_unique<Hit>(c, rule, readMessage(p)); },
          needs);
  }
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "hit"}};
  b.addReading<Dohit>("Dohit", readMessage, needs);
}

}  // namespace shell
