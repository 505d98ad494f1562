// The safe: a dial of forty numbers that two pushes turn one number at a
// time, and a handle that tries the door. Turning back from left to right
// records the first number, back from right to left the second; the safe
// opens on 13, 26 and the dial at 6. Every showing starts the attempt over.
#include <cmath>
#include <string>
#include <vector>

#include "clips/Params.h"
#include "puzzles/Puzzles.h"

#include "shell/GameRoot.h"

namespace puzzles {

namespace {

using clips::Clip;
using clips::Pointer;
using clips::SaveStore;

constexpr int kNumbers = 40;
constexpr double kDegreesPerNumber = 360.0 / kNumbers;

// The combination and the handle's two texts, from the clip's params.
struct SafeAnswer {
  std::vector<int> numbers;  // the first, the second and the final number
  std::string opened, wrong;
};

SafeAnswer readAnswer(const nlohmann::json& params) {
  clips::Params p(params);
  return {p.integers("answer", 3, 0, kNumbers - 1), p.text("opened"), p.text("wrong")};
}

constexpr const char* kLocKey = "loc";
constexpr const char* kDirKey = "dialDir";
constexpr const char* kFirstKey = "dc1";
constexpr const char* kSecondKey = "dc2";
constexpr const char* kOpenKey = "safe1";
constexpr int kRight = 1, kLeft = 2;

class Safe : public clips::Behaviour {
 public:
  Safe(Clip& c, SafeAnswer answer) : Behaviour(c), answer_(std::move(answer)) {
    frame(1, [this] {
      SaveStore& store = shell::gameRoot(*this).openStore();
      clip.gotoAndStop(1);
      store.set(kLocKey, 0);
      store.set(kFirstKey, 0);
      store.set(kSecondKey, 0);
      if (store.get(kOpenKey) == 1) clip.nextFrame();
      if (clip.currentFrame() != 1) return;
      clip.need("btnr").on(Pointer::Click, "b33BP", [this] { b33BP(); });
      clip.need("btnl").on(Pointer::Click, "b343BP", [this] { b343BP(); });
      clip.need("handle").on(Pointer::Click, "b33BP2", [this] { b33BP2(); });
    });
  }

 private:
  // Turn right: a reversal from the left records the first number, before
  // the dial moves.
  void b33BP() {
    SaveStore& store = shell::gameRoot(*this).store();
    if (store.get(kDirKey) == kLeft && store.get(kFirstKey) == 0 && store.get(kSecondKey) == 0)
      store.set(kFirstKey, store.get(kLocKey));
    store.set(kDirKey, kRight);
    store.set(kLocKey, (number(store) + kNumbers - 1) % kNumbers);
    turnDial(kDegreesPerNumber);
  }

  // Turn left: a reversal from the right, once the first number is in,
  // records the second.
  void b343BP() {
    SaveStore& store = shell::gameRoot(*this).store();
    if (store.get(kDirKey) == kRight && !(store.get(kFirstKey) == 0) && store.get(kSecondKey) == 0)
      store.set(kSecondKey, store.get(kLocKey));
    store.set(kLocKey, (number(store) + 1) % kNumbers);
    store.set(kDirKey, kLeft);
    turnDial(-kDegreesPerNumber);
  }

  void b33BP2() {
    shell::GameRoot& root = shell::gameRoot(*this);
    SaveStore& store = root.store();
    const std::vector<int>& n = answer_.numbers;
    if (store.get(kFirstKey) == n[0] && store.get(kSecondKey) == n[1] && store.get(kLocKey) == n[2]) {
      store.set(kOpenKey, 1);
      root.status.info = answer_.opened;
      clip.nextFrame();
    } else {
      root.status.info = answer_.wrong;
    }
  }

  static int number(const SaveStore& store) { return static_cast<int>(store.get(kLocKey).number()); }

  // Kept within one turn, so the drawn dial only ever takes forty angles.
  void turnDial(double degrees) {
    clips::DisplayObject& dial = clip.need("dial");
    double r = std::fmod(dial.rotation() + degrees, 360.0);
    dial.setRotation(r < 0 ? r + 360.0 : r);
  }

  const SafeAnswer answer_;
};

}  // namespace

void addSafe(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;
  needs.children = {{"1", "dial"}, {"1", "btnr"}, {"1", "btnl"}, {"1", "handle"}};
  b.addReading<Safe>("safePanel12", readAnswer, needs);
}

}  // namespace puzzles
