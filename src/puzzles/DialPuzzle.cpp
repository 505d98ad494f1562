// The dial puzzle: three wheels of eight numbers that only the lever turns,
// by steps that the mode switch chooses. While they read 7, 7, 1 the hatch
// with the magic wand stands open. Every showing that finds them elsewhere
// sets them back to 4, 2, 6; the mode is kept.
#include <iterator>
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

constexpr int kPositions = 8;
constexpr int kModes = 3;
constexpr const char* kModeKey = "dialPo";
constexpr const char* kMovingKey = "leverMoving";
// Set by every pull; a showing that finds it opens the view's second frame.
constexpr const char* kViewKey = "dialPuzzle";

struct WheelRule {
  const char* name;     // the child, and the key of its position's label
  const char* numberKey;
  int reset;
  int step[kModes];  // by mode 1, 2, 3; 0 leaves the wheel alone
};

constexpr WheelRule kWheels[] = {
    {"dial1", "dial1N", 4, {2, 1, 0}},
    {"dial2", "dial2N", 2, {2, 3, 0}},
    {"dial3", "dial3N", 6, {3, 0, 1}},
};
constexpr size_t kWheelCount = std::size(kWheels);

// The wheels' positions that show the jewel and the pull's text, from the
// view's params.
struct DialAnswer {
  std::vector<int> positions;  // in kWheels order
  std::string pulled;
};

DialAnswer readAnswer(const nlohmann::json& params) {
  clips::Params p(params);
  return {p.integers("answer", kWheelCount, 1, kPositions), p.text("pulled")};
}

// A wheel's check frames, one per position, and the label each carries.
constexpr int kCheckFrames[kPositions] = {1, 5, 10, 15, 20, 25, 30, 35};
constexpr int kFullTurnFrame = 40;

std::string label(int position) { return "po" + std::to_string(position); }


// A number wheel. Told to play, it turns forward until it reaches the frame
// of the position its key holds; a full turn passes frame 1 and goes on.
class Wheel : public clips::Behaviour {
 public:
  explicit Wheel(Clip& c) : Behaviour(c) {
    expose("n", n);
    for (int position = 1; position <= kPositions; ++position)
      frame(kCheckFrames[position - 1], [this, position] { check(position); });
    frame(kFullTurnFrame, [this] { clip.gotoAndStop(1); });
  }

  int n = 0;  // given by the view on every showing

 private:
  void check(int position) {
    SaveStore& store = shell::gameRoot(*this).openStore();
    if (store.get("dial" + std::to_string(n)) == label(position))
      clip.stop();
    else
      clip.play();
  }
};

class Lever : public clips::Behaviour {
 public:
  explicit Lever(Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.stop();
      shell::gameRoot(*this).openStore().set(kMovingKey, false);
    });
    frame(2, [this] { shell::gameRoot(*this).openStore().set(kMovingKey, true); });
    frame(30, [this] { clip.gotoAndStop(1); });
  }
};

// The mode switch; its play hit steps it on to the next mode's frame, and
// the mode is stored only when the knob gets there.
class ModeSwitch : public clips::Behaviour {
 public:
  explicit ModeSwitch(Clip& c) : Behaviour(c) {
    frame(1, [this] {
      SaveStore& store = shell::gameRoot(*this).openStore();
      clips::Value mode = store.get(kModeKey);
      if (mode.undefined()) {
        store.set(kModeKey, 1);
        clip.stop();
      } else if (mode == 1) {
        clip.stop();
      } else if (mode == 2) {
        clip.gotoAndStop("po2");
      } else if (mode == 3) {
        clip.gotoAndStop("po3");
      }
    });
    frame(5, [this] { settle(2); });
    frame(10, [this] { settle(3); });
    frame(15, [this] {
      shell::gameRoot(*this).openStore().set(kModeKey, 1);
      clip.gotoAndStop(1);
    });
  }

 private:
  void settle(int mode) {
    clip.stop();
    shell::gameRoot(*this).openStore().set(kModeKey, mode);
  }
};

class DialPuzzle : public clips::Behaviour {
 public:
  DialPuzzle(Clip& c, DialAnswer answer) : Behaviour(c), answer_(std::move(answer)) {
    frame(1, [this] {
      SaveStore& store = shell::gameRoot(*this).openStore();
      for (int i = 0; i < 3; ++i) clip.needClip(kWheels[i].name).as<Wheel>()->n = i + 1;
      if (store.get(kViewKey) == 2)
        clip.nextFrame();
      else
        clip.stop();
      bool open = solved(store);
      clip.need("jewel").setVisible(open);
      // A solved setting keeps its numbers; the labels are written from them
      // so that no stored label can leave a wheel turning for good.
      for (size_t i = 0; i < kWheelCount; ++i) {
        const WheelRule& w = kWheels[i];
        int position = open ? answer_.positions[i] : w.reset;
        store.set(w.name, label(position));
        store.set(w.numberKey, position);
      }
      for (const WheelRule& w : kWheels) clip.needClip(w.name).gotoAndStop(store.get(w.name).text());
      clip.need("lever").on(Pointer::Click, "leverhitBP", [this] { leverhitBP(); });
    });
  }

 private:
  void leverhitBP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    SaveStore& store = root.store();
    if (store.get(kMovingKey) == true) return;
    store.set(kViewKey, 2);
    root.sound.playCollect();
    root.status.info = answer_.pulled;
    clip.needClip("lever").play();
    clips::Value mode = store.get(kModeKey);
    for (const WheelRule& w : kWheels) {
      int step = 0;
      for (int m = 1; m <= kModes; ++m)
        if (mode == m) step = w.step[m - 1];
      if (step == 0) continue;
      int position = static_cast<int>(store.get(w.numberKey).number()) + step;
      if (position > kPositions) position -= kPositions;
      store.set(w.numberKey, position);
      store.set(w.name, label(position));
      clip.needClip(w.name).play();
    }
    clip.need("jewel").setVisible(solved(store));
  }

  bool solved(const SaveStore& store) const {
    for (size_t i = 0; i < kWheelCount; ++i)
      if (!(store.get(kWheels[i].numberKey) == answer_.positions[i])) return false;
    return true;
  }

  const DialAnswer answer_;
};

}  // namespace

void addDialPuzzle(clips::Behaviours& b) {
  clips::BehaviourNeeds view;
  view.minFrames = 2;
  for (const char* frame : {"1", "2"}) {
    for (const WheelRule& w : kWheels) view.children.emplace_back(frame, w.name);
    view.children.emplace_back(frame, "lever");
    view.children.emplace_back(frame, "jewel");
  }
  for (const WheelRule& w : kWheels) view.childClasses.emplace_back(w.name, "Symbol2_105");
  b.addReading<DialPuzzle>("dialPuzzle", readAnswer, view);

  clips::BehaviourNeeds wheel;
  wheel.minFrames = kFullTurnFrame;
  for (int position = 1; position <= kPositions; ++position)
    wheel.labels.emplace_back(label(position), kCheckFrames[position - 1]);
  b.add<Wheel>("Symbol2_105", wheel);

  clips::BehaviourNeeds lever;
  lever.minFrames = 30;
  b.add<Lever>("leverPull1", lever);

  clips::BehaviourNeeds modes;
  modes.minFrames = 15;
  modes.labels = {{"po2", 5}, {"po3", 10}};
  b.add<ModeSwitch>("leverPull1copy", modes);
}

}  // namespace puzzles
