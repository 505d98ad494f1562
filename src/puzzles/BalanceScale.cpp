// The balance scale: six weights go from the tray to the pan the selector
// points at, and back. While four or more lie on the pans and both carry the
// same load the jewel shows. The arrangement is kept; the view's solved look
// follows the memory board, never the balance.
#include <algorithm>
#include <string>

#include "puzzles/Puzzles.h"
#include "shell/GameRoot.h"

namespace puzzles {

namespace {

using clips::Pointer;

constexpr const char* kSolved = "scaleSolve";
constexpr const char* kWeightsUsed = "weightsUsed";
constexpr const char* kLeftPo = "scale1Po";  // 12 + left load - right load
constexpr const char* kRightPo = "scale2Po";
constexpr const char* kHandPoint = "handPoint";
constexpr int kLevel = 12;
constexpr int kPanFrames = 24;
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kInTray = 0;
constexpr int kWeightsToShowJewel = 4;

struct Weight {
  int k;
  int value;
  const char* handler;
};

constexpr Weight kWeights[] = {
    {1, 12, "w1BP"}, {2, 9, "w2BP"}, {3, 7, "w3BP"}, {4, 4, "w4BP"}, {5, 3, "w5BP"}, {6, 2, "w6BP"},
};

std::string onPanKey(const Weight& w) { return "weight" + std::to_string(w.k); }
// Both the tray clip and the key that says the weight has left the tray.
std::string freeWeight(const Weight& w) { return "freeWeight" + std::to_string(w.k); }
std::string panPicture(const Weight& w) { return "w" + std::to_string(w.k); }

class ScalePuzzle : public clips::Behaviour {
 public:
  explicit ScalePuzzle(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clips::SaveStore& store = shell::gameRoot(*this).openStore();
      if (store.get(kSolved) == 1) {
        clip.gotoAndStop(2);
        return;
      }
      clip.gotoAndStop(1);
      if (store.get(kLeftPo).undefined()) writeDefaults(store);
      checkJewel();
      checkScale1();
      checkScale2();
      checkFreeWeights();
      showHand();
      clip.need("handMc").on(Pointer::Click, "handBP", [this] { handBP(); });
      for (const Weight& w : kWeights)
        clip.need(freeWeight(w)).on(Pointer::Click, w.handler, [this, &w] { weightBP(w); });
    });
  }

 private:
  static void writeDefaults(clips::SaveStore& store) {
    store.set(kWeightsUsed, 0);
    store.set(kLeftPo, kLevel);
    store.set(kRightPo, kLevel);
    store.set(kHandPoint, kLeft);
    for (const Weight& w : kWeights) store.set(onPanKey(w), kInTray);
    for (const Weight& w : kWeights) store.set(freeWeight(w), 0);
  }

  clips::SaveStore& store() { return shell::gameRoot(*this).store(); }
  double number(const std::string& key) { return store().get(key).number(); }
  void add(const std::string& key, double by) { store().set(key, number(key) + by); }

  void handBP() {
    store().set(kHandPoint, number(kHandPoint) == kLeft ? kRight : kLeft);
    showHand();
  }

  void weightBP(const Weight& w) {
    double v = w.value;
    if (number(freeWeight(w)) == 0) {
      store().set(freeWeight(w), 1);
      add(kWeightsUsed, 1);
      bool left = number(kHandPoint) == kLeft;
      store().set(onPanKey(w), left ? kLeft : kRight);
      add(kLeftPo, left ? v : -v);
      add(kRightPo, left ? -v : v);
    } else if (number(onPanKey(w)) == kLeft || number(onPanKey(w)) == kRight) {
      bool left = number(onPanKey(w)) == kLeft;
      store().set(freeWeight(w), 0);
      add(kWeightsUsed, -1);
      store().set(onPanKey(w), kInTray);
      add(kLeftPo, left ? -v : v);
      add(kRightPo, left ? v : -v);
    }
    stabilize();
    checkFreeWeights();
    checkScale1();
    checkScale2();
  }

  // The stored positions keep the whole difference, so that taking weights
  // off brings the pans back exactly; only the drawing is clamped.
  void stabilize() {
    clip.needClip("scaleL").gotoAndStop(panFrame(number(kLeftPo)));
    clip.needClip("scaleR").gotoAndStop(panFrame(number(kRightPo)));
  }

  static int panFrame(double po) { return static_cast<int>(std::clamp(po, 1.0, double(kPanFrames))); }

  void checkFreeWeights() {
    stabilize();
    for (const Weight& w : kWeights) clip.need(freeWeight(w)).setAlpha(number(freeWeight(w)) == 0 ? 1 : 0.5);
  }

  void checkScale1() { checkScale("scaleL", kLeft); }
  void checkScale2() { checkScale("scaleR", kRight); }

  // A pan shows the weights that lie on it and hides those in the tray; a
  // weight on the other pan was hidden here on its way through the tray.
  void checkScale(const char* pan, int side) {
    stabilize();
    clips::Clip& scales = clip.needClip(pan).needClip("scales");
    for (const Weight& w : kWeights) {
      double at = number(onPanKey(w));
      if (at == kInTray)
        scales.need(panPicture(w)).setVisible(false);
      else if (at == side)
        scales.need(panPicture(w)).setVisible(true);
    }
    checkJewel();
  }

  void checkJewel() {
    bool balanced = number(kWeightsUsed) >= kWeightsToShowJewel && store().get(kLeftPo) == store().get(kRightPo);
    clip.need("jewel").setVisible(balanced);
  }

  void showHand() { clip.needClip("handMc").gotoAndStop(number(kHandPoint) == kRight ? kRight : kLeft); }
};

}  // namespace

void addBalanceScale(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = 2;
  for (const char* child : {"scaleL", "scaleR", "handMc", "jewel"}) needs.children.emplace_back("1", child);
  for (const Weight& w : kWeights) needs.children.emplace_back("1", freeWeight(w));
  b.add<ScalePuzzle>("scalePuzzle", needs);
}

}  // namespace puzzles
