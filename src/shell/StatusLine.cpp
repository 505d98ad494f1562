// The status line: shows each new text of the root's info for a fixed
// number of frames, noticing changes on a fixed set of test frames.
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

namespace {

constexpr int kTestFrames[] = {10, 16, 23, 30, 37, 44, 51, 58, 65, 71, 78, 84,
                               91, 97, 102, 109, 116, 123, 130, 137, 144, 152, 157};
constexpr int kLastFrame = 163;
constexpr const char* kUnsaved = "Your progress could not be saved!";

class StatusLine : public clips::Behaviour {
 public:
  explicit StatusLine(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      GameRoot& root = gameRoot(*this);
      // A save that failed is told here once, when nothing else is shown.
      if (root.status.info.empty() && clip.stage().stores().takeFailureNotice()) root.status.info = kUnsaved;
      if (root.status.info.empty()) {
        clip.gotoAndPlay("loop");
      } else {
        root.status.tempTxt = root.status.info;
        clip.gotoAndPlay("open");
      }
    });
    frame(3, [this] { clip.gotoAndStop(1); });
    frame(4, [this] { clip.needText("txt").setText(gameRoot(*this).status.info); });
    for (int f : kTestFrames) {
      frame(f, [this] {
        GameRoot& root = gameRoot(*this);
        if (root.status.tempTxt != root.status.info) clip.gotoAndPlay(1);
      });
    }
    frame(kLastFrame, [this] {
      gameRoot(*this).status.info = "";
      clip.gotoAndPlay(1);
    });
  }
};

}  // namespace

void addStatusLine(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.minFrames = kLastFrame;
  needs.labels = {{"loop", 2}, {"open", 4}};
  needs.children = {{"open", "txt"}};
  b.add<StatusLine>("textPopup", needs);
}

}  // namespace shell
