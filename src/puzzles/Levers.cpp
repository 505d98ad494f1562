// The red and blue wall levers: a pull holds the lever's key at 1 while the
// lever creeps back up, and the glass case in the gallery opens only if it
// is built while both keys hold 1. Each lever is one instance over every
// location, so walking on does not interrupt its return.
#include <string>

#include "clips/Params.h"
#include "puzzles/Puzzles.h"

#include "shell/GameRoot.h"

namespace puzzles {

namespace {

constexpr int kReturned = 800;  // frames 2..799 are the way back up

// A lever's save key and the pull's text, from its params.
struct LeverClass {
  std::string key;
  std::string pulled;
};

LeverClass readLever(const nlohmann::json& params) {
  clips::Params p(params);
  return {p.text("key"), p.text("pulled")};
}

class WallLever : public clips::Behaviour {
 public:
  WallLever(clips::Clip& c, LeverClass lever) : Behaviour(c), lever_(std::move(lever)) {
    expose("itemUse", itemUse);
    // A key left at 1 by an earlier run must not count: the lever is made
    // before any clip built in the same frame reads the key, while its
    // frame 1 action would run only after them.
    shell::gameRoot(*this).store().set(lever_.key, 0);
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      itemUse = lever_.key;
      clip.stop();
      store.set(itemUse, 0);
      clip.need("hit").on(clips::Pointer::Click, "hitBP", [this] { hitBP(); });
    });
    frame(kReturned, [this] { clip.gotoAndStop(1); });
  }

  void hitBP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    root.store().set(itemUse, 1);
    root.sound.playCollect();
    root.status.info = lever_.pulled;
    clip.play();
  }

  std::string itemUse;

 private:
  const LeverClass lever_;
};

}  // namespace

void addLevers(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = kReturned;
  needs.children = {{"1", "hit"}};
  for (const char* name : {"redLever", "redLevercopy"}) b.addReading<WallLever>(name, readLever, needs);
}

}  // namespace puzzles
