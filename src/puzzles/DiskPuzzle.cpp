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

struct DiskRule {
  const char* name;  // the clip and its save key
  const char* handler;
};

constexpr DiskRule kDisks[] = {
    {"disk1", "disk1Press"}, {"disk2", "disk2Press"}, {"disk3", "disk3Press"}, {"disk4", "disk4Press"},
    {"disk5", "disk5Press"}, {"disk6", "disk6Press"}, {"disk7", "disk7Press"}, {"disk8", "disk8Press"},
};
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
        for (const DiskRule& d : kDisks) store.set(d.name, 1);
      for (const DiskRule& d : kDisks) {
        clips::Clip& disk = clip.needClip(d.name);
        disk.gotoAndStop(storedStep(store, d.name, kPositions));
        disk.on(Pointer::Down, d.handler, [this, &d] { press(d); });
      }
    });
  }

 private:
  void press(const DiskRule& d) {
    stepOn(shell::gameRoot(*this).store(), clip.needClip(d.name), d.name, kPositions);
    checkSolution();
  }

  void checkSolution() {
    clips::SaveStore& store = shell::gameRoot(*this).store();
    bool solved = true;
    for (size_t i = 0; i < kDiskCount; ++i) solved = solved && store.get(kDisks[i].name) == answer_[i];
    clip.need("jewel").setVisible(solved);
  }

  const std::vector<int> answer_;
};

}  // namespace

void addDiskPuzzle(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  for (const DiskRule& d : kDisks) needs.children.emplace_back("1", d.name);
  needs.children.emplace_back("1", "jewel");
  b.addReading<DiskPuzzle>("DiskPuzzle_8", readAnswer, needs);
}

}  // namespace puzzles
