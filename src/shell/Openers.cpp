// The close-up openers: objects in the rooms that open their view. The
// dryers need the flashlight held; the safe makes its sound first.
#include <string>
#include <utility>

#include "clips/Params.h"
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

using clips::Pointer;

namespace {

// The rule picks the child that is clicked as well as the behaviour: Plain listens on btn1, the
// other two on hit.
enum class Rule { Plain, NeedsFlashlight, SafeSound };

// The opener classes and the rule each follows.
constexpr std::pair<const char*, Rule> kOpeners[] = {
    {"ZoomHit", Rule::Plain},          {"ZoomHitcopy2", Rule::Plain},      {"ZoomHitcopy", Rule::Plain},
    {"_btnPresss1copy10_478", Rule::Plain}, {"_btnPresss1copy2", Rule::Plain}, {"_btnPresss1copy3", Rule::Plain},
    {"_btnPresss1copy4", Rule::Plain}, {"_btnPresss1copy5", Rule::Plain},  {"_btnPresss1copy7", Rule::Plain},
    {"_btnPresss1copy8", Rule::Plain}, {"_btnPresss1copy9", Rule::Plain},  {"_btnPresss1copy_569", Rule::Plain},
    {"_btnPresss1copy_722", Rule::Plain}, {"zoomHit", Rule::NeedsFlashlight}, {"zoomHitcopy", Rule::NeedsFlashlight},
    {"zoomHitcopy2", Rule::SafeSound},
};

// An opener's constants, from its params: the view it opens and, for one
// that needs an item held, the item and its two texts.
struct ViewOpener {
  Rule rule;
  std::string view;
  std::string item, success, refusal;
};

ViewOpener readOpener(Rule rule, const nlohmann::json& params) {
  clips::Params p(params);
  ViewOpener o{rule, p.text("view"), "", "", ""};
  if (rule == Rule::NeedsFlashlight) {
    o.item = p.text("needs");
    o.success = p.text("success");
    o.refusal = p.text("refusal");
  }
  return o;
}

class Opener : public clips::Behaviour {
 public:
  Opener(clips::Clip& c, ViewOpener opener) : Behaviour(c), opener_(std::move(opener)) {
    frame(1, [this] {
      // Its view is likely next: get the picture ready.
      if (auto* zooms = dynamic_cast<clips::Clip*>(gameRoot(*this).clip.child("zooms")))
        zooms->prepareFrame(opener_.view);
      if (opener_.rule == Rule::Plain) {
        clip.stop();
        clip.need("btn1").on(Pointer::Click, "b33BP", [this] { open(); });
      } else {
        gameRoot(*this).openStore();
        clip.need("hit").on(Pointer::Click, "hitBP", [this] { hitBP(); });
      }
    });
  }

 private:
  void open() { gameRoot(*this).child("zooms").gotoAndStop(opener_.view); }

  void hitBP() {
    GameRoot& root = gameRoot(*this);
    if (opener_.rule == Rule::SafeSound) {
      root.sound.playCollect();
      open();
      return;
    }
    if (root.store().get("hand") == opener_.item) {
      root.sound.playCollect();
      root.status.info = opener_.success;
      open();
    } else {
      root.status.info = opener_.refusal;
    }
  }

  const ViewOpener opener_;
};

}  // namespace

void addOpeners(clips::Behaviours& b) {
  for (auto [name, rule] : kOpeners) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", rule == Rule::Plain ? "btn1" : "hit"}};
    b.addReading<Opener>(name, [rule = rule](const nlohmann::json& p) { return readOpener(rule, p); }, needs);
  }
}

}  // namespace shell
