// The close-up holder and its back button.
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

using clips::Pointer;

namespace {

// Rests on frame 1, the closed state. An opener moves it to a view's label, and the back button
// returns it to frame 1.
class ViewHolder : public clips::Behaviour {
 public:
  explicit ViewHolder(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] { clip.stop(); });
    // The backdrop takes the clicks meant for the location beneath.
    frame(2, [this] {
      auto& bg = clip.need("bg");
      bg.on(Pointer::Click, "bgBP", [] {});
      bg.setBlocker(true);
    });
  }
};

class BackButton : public clips::Behaviour {
 public:
  explicit BackButton(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.need("backBtn").on(Pointer::Click, "backBtnBP", [this] { gameRoot(*this).child("zooms").gotoAndStop(1); });
    });
  }
};

}  // namespace

// Openers reach a view by its label, so a new view needs its label here to have its children
// stated as needs.
const char* const kViewLabels[] = {"book",   "box0",  "box1",  "candles", "chest1", "dialPuzzle", "diskPuzzle", "door1",
                                   "door3",  "door4", "door5", "door14",  "door20", "drain",      "drawer1",    "dryer",
                                   "dryer2", "match", "safe",  "scale",   "shop",   "toilet",     "toilet0"};

// Two frames are the least the holder can have, as its actions sit on frames 1 and 2. For "safe",
// the loop asks for that label with both a "bg" and a "Symbol158" on it; the latter carries the
// back button.
void addViews(clips::Behaviours& b) {
  clips::BehaviourNeeds holder;
  holder.minFrames = 2;
  holder.children = {{"2", "bg"}};
  for (const char* label : kViewLabels) {
    holder.labels.emplace_back(label, 0);
    holder.children.emplace_back(label, "bg");
    holder.children.emplace_back(label, "Symbol158");
  }
  b.add<ViewHolder>("zooms", holder);
  clips::BehaviourNeeds back;
  back.children = {{"1", "backBtn"}};
  b.add<BackButton>("Symbol158", back);
}

}  // namespace shell
