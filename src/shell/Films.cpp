// The splash, the intro and its skip button, the story clip, the ending
// (final hit, fade, outro skip), the end-screen read-out and the play time.
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

using clips::Pointer;

namespace {

constexpr int kSplashEnd = 127;
constexpr int kIntroEnd = 1329;
constexpr int kStoryEnd = 142;
constexpr int kFadeEnd = 50;
constexpr int kCounterPass = 32;  // one second at 32 frames a second
const std::string kSeconds = " seconds!";

// A clip that plays to a frame, stops there and sends the root to a label.
class FilmToLabel : public clips::Behaviour {
 public:
  FilmToLabel(clips::Clip& c, int lastFrame, const char* label) : Behaviour(c) {
    frame(lastFrame, [this, label] {
      clip.stop();
      gameRoot(*this).clip.gotoAndStop(label);
    });
  }
};

// Skip buttons: pointer down on playBtn1 sends the root on at once.
class SkipButton : public clips::Behaviour {
 public:
  SkipButton(clips::Clip& c, const char* label) : Behaviour(c) {
    frame(1, [this, label] {
      clip.need("playBtn1").on(Pointer::Down, "playBtn1Press", [this, label] { gameRoot(*this).clip.gotoAndStop(label); });
    });
  }
};

class StoryClip : public clips::Behaviour {
 public:
  explicit StoryClip(clips::Clip& c) : Behaviour(c) {
    expose("itemUse", itemUse);
    frame(1, [this] {
      auto& store = gameRoot(*this).openStore();
      itemUse = "introRead";
      if (store.get(itemUse) == 2)
        clip.gotoAndStop("end");
      else
        clip.play();
    });
    frame(2, [this] { gameRoot(*this).store().set(itemUse, 2); });
    frame(kStoryEnd, [this] { clip.stop(); });
  }
  std::string itemUse;
};

class FinalHit : public clips::Behaviour {
 public:
  explicit FinalHit(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.stop();
      clip.need("btn1").on(Pointer::Click, "b33BP", [this] { gameRoot(*this).child("blackout").gotoAndPlay(2); });
    });
  }
};

class Fade : public clips::Behaviour {
 public:
  explicit Fade(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] { clip.stop(); });
    frame(kFadeEnd, [this] {
      clip.stop();
      gameRoot(*this).clip.gotoAndStop("outro");
    });
  }
};

// Shows a number followed by " seconds!"; a value that is not a number (a
// store edited by hand) shows as 0 rather than as "undefined".
std::string secondsText(const clips::Value& v) { return (v.isNumber() ? v.display() : "0") + kSeconds; }

class EndReadout : public clips::Behaviour {
 public:
  explicit EndReadout(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] { clip.needText("scoreMc").setText(secondsText(gameRoot(*this).secs)); });
  }
};

class PlayTimeCounter : public clips::Behaviour {
 public:
  explicit PlayTimeCounter(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      auto& store = gameRoot(*this).openStore();
      clip.needText("scoreMc").setText(secondsText(store.get("secs")));
    });
    frame(kCounterPass, [this] {
      auto& store = gameRoot(*this).openStore();
      clips::Value secs = store.get("secs");
      store.set("secs", (secs.isNumber() ? secs.number() : 0) + 1);
    });
  }
};

clips::BehaviourNeeds needs(int minFrames, std::vector<std::pair<std::string, std::string>> children = {},
                            std::vector<std::pair<std::string, int>> labels = {}) {
  clips::BehaviourNeeds n;
  n.minFrames = minFrames;
  n.children = std::move(children);
  n.labels = std::move(labels);
  return n;
}

}  // namespace

void addFilms(clips::Behaviours& b) {
  using clips::Clip;
  using nlohmann::json;
  b.add("qxShow", [](Clip& c, const json&) { return std::make_unique<FilmToLabel>(c, kSplashEnd, "menuz"); },
        needs(kSplashEnd));
  b.add("introNew", [](Clip& c, const json&) { return std::make_unique<FilmToLabel>(c, kIntroEnd, "run"); },
        needs(kIntroEnd));
  b.add("skipMc", [](Clip& c, const json&) { return std::make_unique<SkipButton>(c, "run"); },
        needs(1, {{"1", "playBtn1"}}));
  b.add("skipMccopy", [](Clip& c, const json&) { return std::make_unique<SkipButton>(c, "end"); },
        needs(1, {{"1", "playBtn1"}}));
  clips::BehaviourNeeds story = needs(kStoryEnd + 1, {}, {{"end", 0}});
  b.add<StoryClip>("intro2", story);
  b.add<FinalHit>("_btnPresss1copy10_742", needs(1, {{"1", "btn1"}}));
  b.add<Fade>("blackOut", needs(kFadeEnd));
  b.add<EndReadout>("scoreMc", needs(1, {{"1", "scoreMc"}}));
  b.add<PlayTimeCounter>("scoreMccopy", needs(kCounterPass, {{"1", "scoreMc"}}));
}

}  // namespace shell
