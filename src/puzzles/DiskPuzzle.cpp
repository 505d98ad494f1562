// The disk puzzle: eight disks of thirteen positions round a boss. While all
// eight stand at the code the jewel shows; turning any disk away hides it
// again. The positions are kept, so the disks never start over.
#include <iterator>
#include <vector>

#include "clips/Params.h"
#include "puzzles/Puzzles.h"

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

// A key that holds no position (a save edited by hand) would leave its disk
// stuck on no frame for good; it starts again from 1.
int position(clips::SaveStore& store, const DiskRule& d) {
  clips::Value v = store.get(d.name);
  double n = v.number();
  if (v.isNumber() && n >= 1 && n <= kPositions && n == static_cast<int>(n)) return static_cast<int>(n);
  store.set(d.name, 1);
  return 1;
}

class DiskPuzzle : public clips::Behaviour {
 public:
  DiskPuzzle(clips::Clip& c, const nlohmann::json& params) : Behaviour(c), answer_(readAnswer(params)) {
    frame(1, [this] {
      clips::SaveStore& store = shell::gameRoot(*this).openStore();
      clip.gotoAndStop(1);
      // Before the first values: a new game's first showing has no jewel.
      checkSolution();
      if (store.get(kWrittenKey).undefined())
        for (const DiskRule& d : kDisks) store.set(d.name, 1);
      for (const DiskRule& d : kDisks) {
        clips::Clip& disk = clip.needClip(d.name);
        disk.gotoAndStop(position(store, d));
        disk.on(Pointer::Down, d.handler, [this, &d] { press(d); });
      }
    });
  }

 private:
  void press(const DiskRule& d) {
    clips::SaveStore& store = shell::gameRoot(*this).store();
    int next = position(store, d) % kPositions + 1;
    store.set(d.name, next);
    clip.needClip(d.name).gotoAndStop(next);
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
  needs.params = [](const clips::ClipDef& def) { readAnswer(def.params); };
  b.add("DiskPuzzle_8", [](clips::Clip& c, const nlohmann::json& p) { return std::make_unique<DiskPuzzle>(c, p); },
        needs);
}

}  // namespace puzzles
