// The candelabra in the ritual chamber: six holders that take any candle,
// six candle lights that take the lighter and leave it in hand, and two
// completion clips that each watch their six keys while the view is shown.
#include <string>
#include <vector>

#include "inventory/Places.h"
#include "puzzles/Puzzles.h"
#include "shell/GameRoot.h"

namespace puzzles {

namespace {

constexpr int kFinished = 3;

// The twelve places share one class name stem; the key tells them apart.
const char* const kHolders[] = {"candleLight_1",      "candleLight_1copy",  "candleLight_1copy2",
                                "candleLight_1copy3", "candleLight_1copy4", "candleLight_1copy5"};
const char* const kLights[] = {"candleLight_1copy6", "candleLight_1copy7",  "candleLight_1copy8",
                               "candleLight_1copy9", "candleLight_1copy10", "candleLight_1copy11"};
constexpr int kHolderCount = 6;

struct Completion {
  const char* className;
  const char* keyStem;  // the six keys are the stem and 1..6
  bool reopensOnFrame1;
};

constexpr Completion kCompletions[] = {
    {"candleslight", "candle", true},
    {"Symbol2_87", "candleLight", false},
};

// Waits on frame 1 and passes frame 2 once every display frame, where it
// tests; frame 2 is left in the same display frame, so it is never seen.
class CandleCompletion : public clips::Behaviour {
 public:
  CandleCompletion(clips::Clip& c, const Completion& completion) : Behaviour(c), completion_(completion) {
    if (completion_.reopensOnFrame1) frame(1, [this] { shell::gameRoot(*this).openStore(); });
    frame(2, [this] {
      auto& store = completion_.reopensOnFrame1 ? shell::gameRoot(*this).store() : shell::gameRoot(*this).openStore();
      if (allDone(store))
        clip.nextFrame();
      else
        clip.gotoAndPlay(1);
    });
  }

 private:
  bool allDone(const clips::SaveStore& store) const {
    for (int n = 1; n <= kHolderCount; ++n)
      if (!(store.get(completion_.keyStem + std::to_string(n)) == 2)) return false;
    return true;
  }
  const Completion& completion_;
};

}  // namespace

void addCandles(clips::Behaviours& b) {
  for (int n = 1; n <= kHolderCount; ++n) {
    inventory::addPlace(b, kHolders[n - 1]);
    inventory::addPlace(b, kLights[n - 1]);
  }
  for (const Completion& completion : kCompletions) {
    clips::BehaviourNeeds needs;
    needs.minFrames = kFinished;
    b.add(completion.className,
          [&completion](clips::Clip& c, const nlohmann::json&) { return std::make_unique<CandleCompletion>(c, completion); },
          needs);
  }
}

}  // namespace puzzles
