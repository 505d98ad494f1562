// The book lock: nine number blocks of twelve faces in the old book's clasp
// and a lever that tests them. The right faces open the book for good; the
// faces are kept, so a half-turned lock waits as it was left.
#include <algorithm>

#include "puzzles/Puzzles.h"

#include "shell/GameRoot.h"

namespace puzzles {

namespace {

using clips::Pointer;

constexpr int kFaces = 12;
constexpr int kLocked = 1;
constexpr const char* kOpenedKey = "bookOpened";
constexpr const char* kWorked = "That worked!!";
constexpr const char* kWrong = "That wasn't right.";

struct BlockRule {
  const char* name;  // the clip and its save key
  const char* handler;
  int opening;
};

constexpr BlockRule kBlocks[] = {
    {"blockz1", "blockz1Press", 6}, {"blockz2", "blockz2Press", 3}, {"blockz3", "blockz3Press", 8},
    {"blockz4", "blockz4Press", 2}, {"blockz5", "blockz5Press", 3}, {"blockz6", "blockz6Press", 1},
    {"blockz7", "blockz7Press", 5}, {"blockz8", "blockz8Press", 7}, {"blockz9", "blockz9Press", 4},
};

// A key that holds no face (a save edited by hand) would leave its block
// stuck for good; it starts again from 1.
int face(clips::SaveStore& store, const BlockRule& b) {
  clips::Value v = store.get(b.name);
  double n = v.number();
  if (v.isNumber() && n >= 1 && n <= kFaces && n == static_cast<int>(n)) return static_cast<int>(n);
  store.set(b.name, 1);
  return 1;
}

class BookLock : public clips::Behaviour {
 public:
  explicit BookLock(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clips::SaveStore& store = shell::gameRoot(*this).openStore();
      if (store.get(kOpenedKey) == 1) clip.nextFrame();
      clip.stop();
      // The first key stands for all nine: they are only ever written together.
      if (store.get(kBlocks[0].name).undefined())
        for (const BlockRule& b : kBlocks) store.set(b.name, 1);
      if (clip.currentFrame() != kLocked) return;
      for (const BlockRule& b : kBlocks) {
        clips::Clip& block = clip.needClip(b.name);
        block.gotoAndStop(face(store, b));
        block.on(Pointer::Down, b.handler, [this, &b] { turn(b); });
      }
      clip.need("lever").on(Pointer::Down, "leverPress", [this] { leverPress(); });
    });
  }

 private:
  void turn(const BlockRule& b) {
    clips::SaveStore& store = shell::gameRoot(*this).store();
    int next = face(store, b) % kFaces + 1;
    store.set(b.name, next);
    clip.needClip(b.name).gotoAndStop(next);
  }

  void leverPress() {
    shell::GameRoot& root = shell::gameRoot(*this);
    clips::SaveStore& store = root.store();
    bool opens = std::all_of(std::begin(kBlocks), std::end(kBlocks),
                             [&](const BlockRule& b) { return store.get(b.name) == b.opening; });
    if (!opens) {
      root.info = kWrong;
      return;
    }
    store.set(kOpenedKey, 1);
    root.info = kWorked;
    clip.nextFrame();
  }
};

}  // namespace

void addBookLock(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;
  for (const BlockRule& k : kBlocks) needs.children.emplace_back("1", k.name);
  needs.children.emplace_back("1", "lever");
  b.add<BookLock>("bookMain", needs);
}

}  // namespace puzzles
