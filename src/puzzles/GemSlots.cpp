// The seven gem sockets on the altar, which show only once every red gem
// has been found and then take any one of them, and the reliquary's
// medallion, which holds the gold key when it is opened with all seven set.
#include <string>
#include <vector>

#include "inventory/Places.h"
#include "puzzles/Puzzles.h"
#include "shell/GameRoot.h"

namespace puzzles {

namespace {

const std::vector<std::string> kGems = {"itm11", "itm12", "itm13", "itm14", "itm15", "itm16", "itm17"};
const char* const kSlots[] = {"rGemSet",      "rGemSetcopy",  "rGemSetcopy2", "rGemSetcopy3",
                              "rGemSetcopy4", "rGemSetcopy5", "rGemSetcopy6"};

std::string jewel(int n) { return "jewel" + std::to_string(n); }

// A placed gem keeps its key at 1, so it still counts as found.
bool allGemsFound(const clips::SaveStore& store) {
  for (const std::string& gem : kGems)
    if (store.get(gem).undefined()) return false;
  return true;
}

// Tests only when it is built: a seventh gem set while the reliquary is
// open shows the key on the next opening.
class GemReward : public clips::Behaviour {
 public:
  explicit GemReward(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).store();
      for (int n = 1; n <= static_cast<int>(kGems.size()); ++n)
        if (!(store.get(jewel(n)) == 2)) {
          clip.stop();
          return;
        }
      clip.nextFrame();
    });
  }
};

}  // namespace

void addGemSlots(clips::Behaviours& b) {
  for (int n = 1; n <= static_cast<int>(kGems.size()); ++n) inventory::addPlace(b, kSlots[n - 1], {.visibleWhen = allGemsFound});
  clips::BehaviourNeeds reward;
  reward.minFrames = 2;
  b.add<GemReward>("Symbol57_697", reward);
}

}  // namespace puzzles
