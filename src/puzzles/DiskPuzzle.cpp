// The disk puzzle: eight disks of thirteen positions round a boss. While all
// eight stand at the code the jewel shows; turning any disk away hides it
// again. The positions are kept, so the disks never start over.
#include <iterator>
#include <vector>

#include "clips/Params.h"
#include "puzzles/Puzzles.h"
#include "puzzles/Steps.h"

#include "shell/GameRoot.h"

namespace puzzles {

namespace {

using clips::Pointer;

constexpr int kPositions = 13;
// The first showing of a game writes all eight keys; this one says it has.
constexpr const char* kWrittenKey = "disk4";

// Each disk is its clip and its save key; its press handler is the name
// and "Press".
constexpr const char* kDisks[] = {"disk1", "disk2", "disk3", "disk4", "disk5", "disk6", "disk7", "disk8"};
constexpr size_t kDiskCount = std::size(kDisks);

// The position of each disk that shows the jewel, from the clip's params.
std::vector<int> readAnswer(const nlohmann::json& params) {
  return clips::Params(params).integers("answer", kDiskCount, 1, kPositions);
}

class DiskPuzzle : public clips::Behaviour {
 public:
  DiskPuzzle(clips::Clip& c, std::vector<int> answer) : Behaviour(c), answer_(std::move(answer)) {
    frame(1, [this] {
      clips::SaveStore& store = shell::gameRoot(*this).openStore();
      clip.gotoAndStop(1);
      // Before the first values: a new game's first showing has no jewel.
      checkSolution();
      if (store.get(kWrittenKey).undefined())
        for (const char* d : kDisks) store.set(d, 1);
      for (const char* d : kDisks) {
        clips::Clip& disk = clip.needClip(d);
        disk.gotoAndStop(storedStep(store, d, kPositions));
        disk.on(Pointer::Down, std::string(d) + "Press", [this, d] { press(d); });
      }
    });
  }

 private:
  void press(const char* d) {
    stepOn(shell::gameRoot(*this).store(), clip.needClip(d), d, kPositions);
    checkSolution();
  }

  void checkSolution() {
    clips::SaveStore& store = shell::gameRoot(*this).store();
    bool solved = true;
    for (size_t i = 0; i < kDiskCount; ++i) solved = solved && store.get(kDisks[i]) == answer_[i];
    clip.need("jewel").setVisible(solved);
  }

  const std::vector<int> answer_;
};

}  // namespace

void addDiskPuzzle(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  for (const char* d : kDisks) needs.children.emplace_back("1", d);
  needs.children.emplace_back("1", "jewel");
  b.addReading<DiskPuzzle>("DiskPuzzle_8", readAnswer, needs);
}

}  // namespace puzzles
