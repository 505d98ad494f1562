// The navigation arrows, plain and door-gated, and the chute back to "a".
#include "shell/Shell.h"

#include "shell/GameRoot.h"

namespace shell {

namespace {

// Names the entry of the root's moves an arrow reads; ToA reads none and leads to "a" from
// anywhere.
enum class Dir { Up, Left, Right, Down, ToA };

struct ArrowWay {
  const char* clip;
  Dir follows;
  const char* itemKey;   // passes only when this key holds 2; null: plain
  const char* doorView;  // the close-up opened otherwise
};

// Each Arrow and its factory keep a reference to their row, which works because the table has
// static storage. Both gated side arrows with "itm4" share one key and one close-up, so a single 2
// in the store opens both ways.
constexpr ArrowWay kArrows[] = {
    {"leftArrowBtncopy9", Dir::Up, nullptr, nullptr},
    {"leftArrowBtncopy3", Dir::Left, nullptr, nullptr},
    {"rightArrowcopy", Dir::Right, nullptr, nullptr},
    {"leftArrowBtncopy8", Dir::Down, nullptr, nullptr},
    {"leftArrowBtncopy7", Dir::Up, "itm1", "door1"},
    {"leftArrowBtncopy5", Dir::Up, "itm5", "door5"},
    {"leftArrowBtncopy6", Dir::Up, "itm14", "door14"},
    {"leftArrowBtncopy4", Dir::Left, "itm4", "door4"},
    {"rightArrowcopy2", Dir::Right, "itm4", "door4"},
    {"rightArrowcopy3", Dir::Right, "itm20", "door20"},
    {"leftArrowBtncopy2", Dir::Down, "itm3", "door3"},
    {"gotoHit", Dir::ToA, nullptr, nullptr},
};

class Arrow : public clips::Behaviour {
 public:
  Arrow(clips::Clip& c, const ArrowWay& way) : Behaviour(c), way_(way) {
    frame(1, [this] {
      clip.stop();
      clip.need("btn1").on(clips::Pointer::Click, "b33BP", [this] { b33BP(); });
      // Where it leads is likely next: get the picture ready.
      GameRoot& root = gameRoot(*this);
      // This follows the same choice as b33BP(), but only prepares a picture: if "zooms" is absent
      // or not a Clip, the cast gives null and the step is skipped.
      if (!way_.itemKey || root.openStore().get(way_.itemKey) == 2)
        root.clip.prepareFrame(target(root));
      else if (auto* zooms = dynamic_cast<clips::Clip*>(root.clip.child("zooms")))
        zooms->prepareFrame(way_.doorView);
    });
  }

  // The key is read again at the press, so an item used while the arrow is on screen counts at
  // once.
  void b33BP() {
    GameRoot& root = gameRoot(*this);
    // A copy, because arriving at a location overwrites root.moves while the jump is under way.
    std::string target = this->target(root);
    if (!way_.itemKey) {
      root.clip.gotoAndStop(target);
      return;
    }
    auto& store = root.openStore();
    if (store.get(way_.itemKey) == 2)
      root.clip.gotoAndStop(target);
    else
      root.child("zooms").gotoAndStop(way_.doorView);
  }

 private:
  // Read afresh on each call, since the targets change with the location.
  std::string target(const GameRoot& r) const {
    switch (way_.follows) {
      case Dir::Up: return r.moves.upMove;
      case Dir::Left: return r.moves.leftMove;
      case Dir::Right: return r.moves.rightMove;
      case Dir::Down: return r.moves.downMove;
      case Dir::ToA: break;
    }
    return "a";
  }
  const ArrowWay& way_;
};

}  // namespace

void addArrows(clips::Behaviours& b) {
  for (const ArrowWay& way : kArrows) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", "btn1"}};
    // The capture refers to the table row, not to the loop variable, so it outlives this function.
    b.add(way.clip, [&way](clips::Clip& c, const nlohmann::json&) { return std::make_unique<Arrow>(c, way); },
          needs);
  }
}

}  // namespace shell
