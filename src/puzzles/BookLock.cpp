// The book lock: nine number blocks of twelve faces in the old book's clasp
// and a lever that tests them. The right faces open the book for good; the
// faces are kept, so a half-turned lock waits as it was left.
#include <iterator>
#include <string>
#include <vector>

#include "clips/Params.h"
#include "puzzles/Puzzles.h"
#include "puzzles/Steps.h"

#include "shell/GameRoot.h"

namespace puzzles {

namespace {

using clips::Pointer;

constexpr int kFaces = 12;
constexpr int kLocked = 1;
constexpr const char* kOpenedKey = "bookOpened";

// Each block is its clip and its save key; its press handler is the name
// and "Press".
constexpr const char* kBlocks[] = {"blockz1", "blockz2", "blockz3", "blockz4", "blockz5",
                                   "blockz6", "blockz7", "blockz8", "blockz9"};
constexpr size_t kBlockCount = std::size(kBlocks);

// The answer and the lever's two texts, from the clip's params.
struct BookAnswer {
  std::vector<int> faces;  // of each block, in kBlocks order
  std::string worked, wrong;
};

BookAnswer readAnswer(const nlohmann::json& params) {
  clips::Params p(params);
  return {p.integers("answer", kBlockCount, 1, kFaces), p.text("worked"), p.text("wrong")};
}

class BookLock : public clips::Behaviour {
 public:
  BookLock(clips::Clip& c, BookAnswer answer) : Behaviour(c), answer_(std::move(answer)) {
    frame(1, [this] {
      clips::SaveStore& store = shell::gameRoot(*this).openStore();
      if (store.get(kOpenedKey) == 1) clip.nextFrame();
      clip.stop();
      // The first key stands for all nine: they are only ever written together.
      if (store.get(kBlocks[0]).undefined())
        for (const char* b : kBlocks) store.set(b, 1);
      if (clip.currentFrame() != kLocked) return;
      for (const char* b : kBlocks) {
        clips::Clip& block = clip.needClip(b);
        block.gotoAndStop(storedStep(store, b, kFaces));
        block.on(Pointer::Down, std::string(b) + "Press", [this, b] { turn(b); });
      }
      clip.need("lever").on(Pointer::Down, "leverPress", [this] { leverPress(); });
    });
  }

 private:
  void turn(const char* b) {
    stepOn(shell::gameRoot(*this).store(), clip.needClip(b), b, kFaces);
  }

  void leverPress() {
    shell::GameRoot& root = shell::gameRoot(*this);
    clips::SaveStore& store = root.store();
    bool opens = true;
    for (size_t i = 0; i < kBlockCount; ++i) opens = opens && store.get(kBlocks[i]) == answer_.faces[i];
    if (!opens) {
      root.status.info = answer_.wrong;
      return;
    }
    store.set(kOpenedKey, 1);
    root.status.info = answer_.worked;
    clip.nextFrame();
  }

  const BookAnswer answer_;
};

}  // namespace

void addBookLock(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;
  for (const char* b : kBlocks) needs.children.emplace_back("1", b);
  needs.children.emplace_back("1", "lever");
  b.addReading<BookLock>("bookMain", readAnswer, needs);
}

}  // namespace puzzles
