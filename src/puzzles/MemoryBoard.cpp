// The memory board: 24 face-down tiles that form twelve pairs. Two tiles
// turned face up vanish half a second later when they are a pair, and turn
// back after two seconds when they are not. The twelfth pair solves the
// board, and with it the balance scale's view.
#include <functional>
#include <string>

#include "puzzles/Puzzles.h"
#include "shell/GameRoot.h"

namespace puzzles {

namespace {

using clips::Pointer;

constexpr int kTiles = 24;
constexpr int kPairs = 12;
constexpr int kFaceDown = 1;
constexpr int kFaceUp = 2;
constexpr int kVanishFrom = 3;
constexpr int kVanishEnd = 25;
constexpr int kPoofMs = 500;
constexpr int kFlipBackMs = 2000;
constexpr const char* kMatched = "matched";
constexpr const char* kSolved = "scaleSolve";

std::string clearKey(int pairId) { return "tileClear" + std::to_string(pairId); }
std::string boardTile(int i) { return "tile" + std::to_string(i); }
int whole(double v) { return static_cast<int>(v); }

// One of the twelve symbols; each stands twice on the board.
class TileSymbol : public clips::Behaviour {
 public:
  TileSymbol(clips::Clip& c, int pairId) : Behaviour(c), n(pairId) {
    expose("n", n);
    frame(1, [this] {
      clip.gotoAndStop(kFaceDown);
      if (shell::gameRoot(*this).openStore().get(clearKey(n)) == 1) clip.gotoAndStop("end");
    });
    frame(kVanishEnd, [this] { clip.stop(); });
  }

  const int n;
};

class MatchPuzzle : public clips::Behaviour {
 public:
  explicit MatchPuzzle(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      shell::GameRoot& root = shell::gameRoot(*this);
      if (root.openStore().get(kSolved) == 1) {
        clip.gotoAndStop(2);
        return;
      }
      clip.gotoAndStop(1);
      root.memory.flips = 0;
      for (int i = 1; i <= kTiles; ++i)
        clip.needClip(boardTile(i)).on(Pointer::Click, boardTile(i) + "BP", [this, i] { tileBP(i); });
    });
  }

 private:
  void tileBP(int i) {
    shell::GameRoot& root = shell::gameRoot(*this);
    clips::Clip& tile = clip.needClip(boardTile(i));
    int n = pairOf(tile);
    // A found pair's tile, clicked while it vanishes, would be counted twice.
    if (n == 0 || root.store().get(clearKey(n)) == 1) return;
    if (root.memory.flips == 0) {
      tile.gotoAndStop(kFaceUp);
      root.memory.flips = 1;
      root.memory.tileSelct1 = i;
      root.memory.selection1 = n;
    } else if (root.memory.flips == 1 && root.memory.tileSelct1 != i) {
      tile.gotoAndStop(kFaceUp);
      root.memory.flips = 2;
      root.memory.tileSelct2 = i;
      root.memory.selection2 = n;
      if (root.memory.selection1 == root.memory.selection2)
        delayedFunctionCall(kPoofMs, [this] { poof(); });
      else
        delayedFunctionCall(kFlipBackMs, [this] { flipBack(); });
    }
  }

  // The timer belongs to this showing's board: once the view closes the
  // board leaves the tree, and the call does nothing.
  void delayedFunctionCall(int ms, std::function<void()> fn) {
    shell::gameRoot(*this).trace("going to execute the function you passed me in " + std::to_string(ms) +
                                 " milliseconds");
    stage().setTimeout(clip, ms, std::move(fn));
  }

  void poof() {
    shell::GameRoot& root = shell::gameRoot(*this);
    clip.needClip(boardTile(whole(root.memory.tileSelct1))).gotoAndPlay(kVanishFrom);
    clip.needClip(boardTile(whole(root.memory.tileSelct2))).gotoAndPlay(kVanishFrom);
    clips::SaveStore& store = root.openStore();
    store.set(clearKey(whole(root.memory.selection1)), 1);
    store.set(clearKey(whole(root.memory.selection2)), 1);
    double matched = store.get(kMatched).number() + 1;
    store.set(kMatched, matched);
    resetAttempt(root);
    if (matched == kPairs) {
      store.set(kSolved, 1);
      clip.nextFrame();
    }
  }

  void flipBack() {
    shell::GameRoot& root = shell::gameRoot(*this);
    root.trace("selection 1=" + std::to_string(whole(root.memory.selection1)));
    root.trace("selection 2=" + std::to_string(whole(root.memory.selection2)));
    clip.needClip(boardTile(whole(root.memory.tileSelct1))).gotoAndStop(kFaceDown);
    clip.needClip(boardTile(whole(root.memory.tileSelct2))).gotoAndStop(kFaceDown);
    resetAttempt(root);
  }

  static void resetAttempt(shell::GameRoot& root) {
    root.memory.reset();
  }

  int pairOf(const clips::Clip& tile) {
    if (const auto* symbol = tile.as<TileSymbol>()) return symbol->n;
    stage().fault("board tile '" + tile.path() + "' is not a tile symbol");
    return 0;
  }
};

}  // namespace

void addMemoryBoard(clips::Behaviours& b) {
  clips::BehaviourNeeds board;
  board.minFrames = 2;
  for (int i = 1; i <= kTiles; ++i) board.children.emplace_back("1", boardTile(i));
  b.add<MatchPuzzle>("MatchPuzzle", board);

  clips::BehaviourNeeds symbol;
  symbol.minFrames = kVanishEnd;
  symbol.labels = {{"end", 0}};
  for (int n = 1; n <= kPairs; ++n)
    b.add("tile" + std::to_string(n),
          [n](clips::Clip& c, const nlohmann::json&) { return std::make_unique<TileSymbol>(c, n); }, symbol);
}

}  // namespace puzzles
