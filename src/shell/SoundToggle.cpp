// The sound toggle: shows and switches the sound state of the game root.
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

namespace {

class SoundToggle : public clips::Behaviour {
 public:
  explicit SoundToggle(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      GameRoot& root = gameRoot(*this);
      root.openStore();
      clips::Clip& btn = clip.needClip("soundBtn");
      if (root.sound.soundOn == true) {
        btn.gotoAndStop(1);
      } else if (root.sound.musicPlaying == true) {
        // Sound was left on by "run" after a switch-off: show it and let the music back in.
        btn.gotoAndStop(1);
        root.sound.soundOn = true;
        root.sound.startMusic();
      } else {
        root.sound.musicPlaying = false;
        btn.gotoAndStop(2);
      }
      btn.on(clips::Pointer::Down, "playSound", [this] { playSound(); });
    });
  }

  void playSound() {
    GameRoot& root = gameRoot(*this);
    clips::Clip& btn = clip.needClip("soundBtn");
    if (root.sound.musicPlaying == true) {
      btn.gotoAndStop(2);
      root.sound.stopMusic();
      root.sound.musicPlaying = false;
      root.sound.soundOn = false;
      root.sound.stopAll();
    } else {
      btn.gotoAndStop(1);
      root.sound.musicPlaying = true;
      root.sound.soundOn = true;
      root.sound.startMusic();
    }
  }
};

}  // namespace

void addSoundToggle(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "soundBtn"}};
  b.add<SoundToggle>("popUpMccopy", needs);
}

}  // namespace shell
