// The close-up openers: objects in the rooms that open their view. The
// dryers need the flashlight held; the safe makes its sound first.
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

using clips::Pointer;

namespace {

enum class Rule { Plain, NeedsFlashlight, SafeSound };

struct ViewOpener {
  const char* clip;
  const char* view;
  Rule rule;
};

constexpr ViewOpener kOpeners[] = {
    {"ZoomHit", "chest1", Rule::Plain},
    {"ZoomHitcopy2", "toilet0", Rule::Plain},
    {"ZoomHitcopy", "toilet", Rule::Plain},
    {"_btnPresss1copy10_478", "shop", Rule::Plain},
    {"_btnPresss1copy2", "dialPuzzle", Rule::Plain},
    {"_btnPresss1copy3", "drain", Rule::Plain},
    {"_btnPresss1copy4", "box0", Rule::Plain},
    {"_btnPresss1copy5", "box1", Rule::Plain},
    {"_btnPresss1copy7", "drawer1", Rule::Plain},
    {"_btnPresss1copy8", "scale", Rule::Plain},
    {"_btnPresss1copy9", "match", Rule::Plain},
    {"_btnPresss1copy_569", "candles", Rule::Plain},
    {"_btnPresss1copy_722", "diskPuzzle", Rule::Plain},
    {"zoomHit", "dryer", Rule::NeedsFlashlight},
    {"zoomHitcopy", "dryer2", Rule::NeedsFlashlight},
    {"zoomHitcopy2", "safe", Rule::SafeSound},
};

constexpr const char* kFlashlight = "itm7";
constexpr const char* kSeeInside = "You used the flashlight to see inside the dryer.";
constexpr const char* kTooDark = "It's too dark to see inside the dryer. ";

class Opener : public clips::Behaviour {
 public:
  Opener(clips::Clip& c, const ViewOpener& opener) : Behaviour(c), opener_(opener) {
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
    if (root.store().get("hand") == kFlashlight) {
      root.sound.playCollect();
      root.status.info = kSeeInside;
      open();
    } else {
      root.status.info = kTooDark;
    }
  }

  const ViewOpener& opener_;
};

}  // namespace

void addOpeners(clips::Behaviours& b) {
  for (const ViewOpener& opener : kOpeners) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", opener.rule == Rule::Plain ? "btn1" : "hit"}};
    b.add(opener.clip, [&opener](clips::Clip& c, const nlohmann::json&) { return std::make_unique<Opener>(c, opener); },
          needs);
  }
}

}  // namespace shell
