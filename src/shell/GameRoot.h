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

// Frames 6 to 53 in order: the location codes, each its frame's label.
extern const std::array<const char*, 48> kLocationCodes;
bool isLocationCode(const clips::Value& v);
constexpr int kFirstLocationFrame = 6;
constexpr double kLeverParked = 1306.25;

// Where a location's four arrows lead, from the root's params.
struct Location {
  std::string code, up, left, right, down;
};

// The four sounds and the two switches. Effects play only while
// musicPlaying is true; the orb sound always.
class RootSound {
 public:
  explicit RootSound(clips::Stage& stage) : stage_(stage) {}
  void reset();  // the start-up ids, every channel idle, sound on
  void playCollect() { playEffect(my_soundCollect, my_channelCollect); }
  void playThump() { playEffect(my_soundThump, my_channelThump); }
  void playOrb();
  void startMusic();
  void stopAll();
  void stopMusic();  // the music's channel only

  std::string my_sound, my_soundP, my_soundThump, my_soundCollect;  // library sound ids
  int my_channel = 0, my_channelP = 0, my_channelThump = 0, my_channelCollect = 0;  // 0: idle
  std::optional<bool> soundOn, musicPlaying;

 private:
  void playEffect(const std::string& sound, int& channel);
  clips::Stage& stage_;
};

// Where the four arrows of the current location lead.
struct MoveTargets {
  std::string upMove, leftMove, rightMove, downMove;
};

// The addresses the menus' buttons open.
struct Links {
  std::string link1, link2, linkForum, linkWt;
};

// The status line's text, and the banner's copy of the one it shows.
struct StatusText {
  std::string info;
  std::string tempTxt;
};

// The memory board's attempt in progress: how many tiles are turned up, and
// which tiles and pairs they are.
struct MemoryAttempt {
  double flips = 0, tileSelct1 = 0, tileSelct2 = 0, selection1 = 0, selection2 = 0;
  void reset() { flips = tileSelct1 = tileSelct2 = selection1 = selection2 = 0; }
};

class GameRoot : public clips::Behaviour {
 public:
  GameRoot(clips::Clip& c, const nlohmann::json& params);
  static clips::BehaviourNeeds needs();

  // Reopens the store into s (same store every time).
  clips::SaveStore& openStore();
  // The open store; opens it if no frame action has yet.
  clips::SaveStore& store();

  void handleDeactivate();
  void playBtn2Press();
  void moreGamesBtn2Press();

  clips::Clip& child(const std::string& name) const { return clip.needClip(name); }
  void openLink(const std::string& url, const std::string& window) { stage().links().open(url, window); }
  void trace(const std::string& line) { stage().trace().line(line); }

  // Set by the root's own frames.
  std::string so;
  clips::SaveStore* s = nullptr;  // "saveD" placeholder until first opened
  RootSound sound;
  MoveTargets moves;
  Links links;
  clips::Value secs;  // the end screen's copy of the stored play time

  // Kept here for the run by the behaviours that use them.
  StatusText status;             // any behaviour writes info; the status line reads both
  MemoryAttempt memory;          // the memory board's
  std::optional<bool> mapOpen;   // the travel map's

 private:
  void startUp();
  void run();
  void arriveAt(const Location& loc);
  void endScreen();
  std::vector<Location> moveTable_;  // in frame order
};

// The game root of the stage a behaviour runs on.
GameRoot& gameRoot(clips::Stage& stage);
inline GameRoot& gameRoot(const clips::Behaviour& b) { return gameRoot(b.clip.stage()); }

}  // namespace shell
