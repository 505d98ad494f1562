#pragma once
// The outermost clip: start-up, menus, play and the ending as frames, and
// the members every other behaviour reaches.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "clips/Behaviour.h"
#include "clips/Stage.h"
#include "clips/Store.h"

namespace shell {

// The four sounds: a library sound id and the channel of its latest start.
struct SoundSlot {
  std::string id;
  int channel = 0;  // 0: idle, stopping it does nothing
};

// Frames 6 to 53 in order: the location codes, each its frame's label.
extern const std::array<const char*, 48> kLocationCodes;
bool isLocationCode(const clips::Value& v);
constexpr int kFirstLocationFrame = 6;
constexpr double kLeverParked = 1306.25;

// Where a location's four arrows lead, from the root's params.
struct Location {
  std::string code, up, left, right, down;
};

class GameRoot : public clips::Behaviour {
 public:
  GameRoot(clips::Clip& c, const nlohmann::json& params);
  static clips::BehaviourNeeds needs();

  // Reopens the store into s (same store every time).
  clips::SaveStore& openStore();
  // The open store; opens it if no frame action has yet.
  clips::SaveStore& store();

  // Effects play only while musicPlaying is true; the orb sound always.
  void playCollect() { playEffect(my_soundCollect, my_channelCollect); }
  void playThump() { playEffect(my_soundThump, my_channelThump); }
  void playOrb();
  void startMusic();
  void stopAllSound();
  void stopMusicChannel();

  // Empties the held item's slot and resets the held item.
  void clearHand();
  void handleDeactivate();
  void playBtn2Press();
  void moreGamesBtn2Press();

  clips::Clip& child(const std::string& name) const { return clip.needClip(name); }
  void openLink(const std::string& url, const std::string& window) { stage().links().open(url, window); }
  void trace(const std::string& line) { stage().trace().line(line); }

  // Members set by the root's own frames.
  std::string so;
  clips::SaveStore* s = nullptr;  // "saveD" placeholder until first opened
  std::string info;
  std::string upMove, leftMove, rightMove, downMove;
  std::string link1, link2, linkForum, linkWt;
  std::string my_sound, my_soundP, my_soundThump, my_soundCollect;
  int my_channel = 0, my_channelP = 0, my_channelThump = 0, my_channelCollect = 0;
  std::optional<bool> soundOn, musicPlaying;
  clips::Value secs;  // the end screen's copy of the stored play time

  // Members other behaviours keep here for the run.
  std::string tempTxt;
  std::optional<bool> mapOpen;
  double flips = 0, tileSelct1 = 0, tileSelct2 = 0, selection1 = 0, selection2 = 0;

 private:
  void playEffect(const std::string& sound, int& channel);
  void startUp();
  void run();
  void arriveAt(const Location& loc);
  std::vector<Location> moves_;  // in frame order
  void endScreen();
};

// The game root of the stage a behaviour runs on.
GameRoot& gameRoot(clips::Stage& stage);
inline GameRoot& gameRoot(const clips::Behaviour& b) { return gameRoot(b.clip.stage()); }

}  // namespace shell
