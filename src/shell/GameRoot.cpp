/*
 * Drives the root clip frame by frame and holds the state that other behaviours reach through
 * gameRoot(). Frame 2 sets the starting values, frame 5 opens the save and jumps to the stored
 * location, frames 6 to 53 pass their row of the move table to arriveAt(), and frame 55 copies the
 * play time and clears the save. The save key "po" links them: arriveAt() writes it, run() resumes
 * from it, and when it is undefined run() sets up a new game. The sound switches decide whether
 * run() starts the music and whether effects play.
 */
#include "shell/GameRoot.h"

#include "clips/Params.h"

namespace shell {

using clips::Pointer;

// The order is the frame order: index 0, "a", is frame 6 and index 47, "av", is frame 53. Labels,
// move table rows and frame actions are counted from it, so moving a code moves its frame as well.
const std::array<const char*, 48> kLocationCodes{
    "a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",  "i",  "j",  "k",  "l",  "m",  "n",  "o",  "p",
    "q",  "r",  "s",  "t",  "u",  "v",  "w",  "x",  "y",  "z",  "aa", "ab", "ac", "ad", "ae", "af",
    "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av",
};

namespace {
constexpr const char* kStoreName = "saveData";
constexpr const char* kSite = VEILCREST_SITE;
constexpr int kRunFrame = 5;
constexpr int kEndFrame = 55;

// The move table: each location's targets, each target a location.
std::vector<Location> readMoves(const nlohmann::json& params) {
  const std::vector<std::string> codes(kLocationCodes.begin(), kLocationCodes.end());
  clips::Params moves = clips::Params(params).object("moves");
  std::vector<Location> out;
  for (const char* code : kLocationCodes) {
    clips::Params row = moves.object(code);
    out.push_back({code, row.choice("up", codes), row.choice("left", codes), row.choice("right", codes),
                   row.choice("down", codes)});
  }
  return out;
}
}  // namespace

// Text that matches a code exactly passes; an undefined or numeric value fails before its text is
// read.
bool isLocationCode(const clips::Value& v) {
  if (!v.isText()) return false;
  for (const char* code : kLocationCodes)
    if (v.text() == code) return true;
  return false;
}

GameRoot& gameRoot(clips::Stage& stage) {
  // The pointer is null when the root clip carries some other behaviour, and that ends in a
  // ContentFault rather than a null reference.
  auto* r = stage.root().as<GameRoot>();
  if (!r) throw clips::ContentFault("the root clip is not the game root");
  return *r;
}

clips::BehaviourNeeds GameRoot::needs() {
  clips::BehaviourNeeds n;
  n.minFrames = kEndFrame;
  // The numbers for "run" and "end" must agree with kRunFrame and kEndFrame, which place the frame
  // actions.
  n.labels = {{"menuz", 3}, {"intro", 4}, {"run", 5}, {"outro", 54}, {"end", 55}};
  for (size_t i = 0; i < kLocationCodes.size(); ++i) n.labels.emplace_back(kLocationCodes[i], kFirstLocationFrame + int(i));
  // The table read here is dropped; the constructor reads it again into moveTable_.
  n.params = [](const clips::ClipDef& def) { readMoves(def.params); };
  // arriveAt() moves the levers at every location, but they are listed here for three only: the
  // first, the new game's start "k" and the last.
  for (const char* child : {"redLever", "blueLever", "zooms", "blackout"})
    for (const char* at : {"a", "k", "av"}) n.children.emplace_back(at, child);
  n.children.emplace_back("end", "playBtn2");
  n.children.emplace_back("end", "moreGamesBtn2");
  return n;
}

GameRoot::GameRoot(clips::Clip& c, const nlohmann::json& params)
    : Behaviour(c), sound(c.stage()), moveTable_(readMoves(params)) {
  expose("so", so);
  // Reads as the text "saveD" until openStore() has set the pointer, then as the store's name.
  computed("s", [this] { return s ? clips::Value(so) : clips::Value("saveD"); });
  expose("info", status.info);
  expose("tempTxt", status.tempTxt);
  expose("upMove", moves.upMove);
  expose("leftMove", moves.leftMove);
  expose("rightMove", moves.rightMove);
  expose("downMove", moves.downMove);
  expose("link1", links.link1);
  expose("link2", links.link2);
  expose("linkForum", links.linkForum);
  expose("linkWt", links.linkWt);
  expose("my_sound", sound.my_sound);
  expose("my_soundP", sound.my_soundP);
  expose("my_soundThump", sound.my_soundThump);
  expose("my_soundCollect", sound.my_soundCollect);
  computed("my_channel", [this] { return clips::Value(sound.my_channel); });
  expose("soundOn", sound.soundOn);
  expose("musicPlaying", sound.musicPlaying);
  computed("secs", [this] { return secs; });
  expose("mapOpen", mapOpen);
  expose("flips", memory.flips);
  expose("tileSelct1", memory.tileSelct1);
  expose("tileSelct2", memory.tileSelct2);
  expose("selection1", memory.selection1);
  expose("selection2", memory.selection2);

  frame(1, [this] { clip.nextFrame(); });
  frame(2, [this] { startUp(); });
  frame(3, [this] {
    sound.stopAll();
    clip.stop();
  });
  frame(4, [this] { clip.stop(); });
  frame(kRunFrame, [this] { run(); });
  // Row i belongs to frame 6 + i, so row 10, "k", runs on frame 16.
  for (size_t i = 0; i < moveTable_.size(); ++i)
    frame(kFirstLocationFrame + int(i), [this, i] { arriveAt(moveTable_[i]); });
  frame(kEndFrame, [this] { endScreen(); });
}

clips::SaveStore& GameRoot::openStore() {
  // The name is empty until startUp() has run, so an earlier call falls back to the same store
  // name.
  s = &stage().stores().open(so.empty() ? kStoreName : so);
  return *s;
}

clips::SaveStore& GameRoot::store() { return s ? *s : openStore(); }

void GameRoot::startUp() {
  so = kStoreName;
  // Forgets the open store, so the next store() call opens it again under the name just set.
  s = nullptr;
  stage().tabFocus = false;
  links.link1 = std::string(kSite) + "/index.php";
  links.link2 = links.link1;
  links.linkForum = std::string(kSite) + "/Veilcrest.php";
  links.linkWt = std::string(kSite) + "/Veilcrest-Walkthrough.php";
  sound.reset();
  status.info = "";
  // Placeholder targets until the first arriveAt() puts in a real row.
  moves.rightMove = moves.leftMove = moves.upMove = moves.downMove = "b";
  stage().onDeactivate("handleDeactivate", [this] { handleDeactivate(); });
  stage().contextMenu = false;
  clip.stop();
}

void GameRoot::run() {
  auto& store = openStore();
  status.info = "";
  sound.stopAll();
  // Switched on again for each run, because handleDeactivate() turns it off and playEffect() stays
  // silent without it.
  sound.musicPlaying = true;
  // "po" is written on every arrival, so an undefined one means that no game is under way.
  if (store.get("po").undefined()) {
    trace("CLEARING VARIABLES");
    store.set("secs", 0);
    store.set("orbCount", 0);
    store.set("po", "k");
    store.set("hand", "empty");
    store.set("matched", 0);
    for (int n = 1; n <= 40; ++n) {
      std::string key = "slot" + std::to_string(n);
      // Slots that already hold a value keep it; only undefined ones become "empty".
      if (store.get(key).undefined()) store.set(key, "empty");
    }
  }
  // An optional that was never set does not equal true, so the music starts only after an explicit
  // on.
  if (sound.soundOn == true) sound.startMusic();
  clips::Value po = store.get("po");
  if (!isLocationCode(po)) {
    // A damaged or hand-edited save would otherwise rest on this blank frame
    // at every launch; the rest of the game it holds is kept.
    trace("po " + po.json() + " names no location: resuming at k");
    po = "k";
    store.set("po", po);
  }
  clip.gotoAndStop(po.text());
}

// Makes a location current. Besides "po", the place to resume, it leaves a lasting mark for each
// place visited: arriving at "ag" sets "poag" to 1.
void GameRoot::arriveAt(const Location& loc) {
  moves = {loc.up, loc.left, loc.right, loc.down};
  auto& store = openStore();
  clip.stop();
  store.set("po", loc.code);
  store.set("po" + loc.code, 1);
  const std::string& code = loc.code;
  // Arriving at "a" or "b" leaves the last message on the status line.
  if (code != "a" && code != "b") status.info = "";
  // Both levers are placed on each arrival, so one brought into place at "ag" or "am" is parked
  // again at the next location.
  double red = code == "ag" ? 545.75 : kLeverParked;
  double blue = code == "am" ? 447.5 : kLeverParked;
  child("redLever").setX(red);
  child("blueLever").setX(blue);
}

void GameRoot::endScreen() {
  sound.stopAll();
  clip.stop();
  auto& store = openStore();
  // Must come before the clear: the end read-out shows this copy, and the stored time is about to
  // go.
  secs = store.get("secs");
  store.clear();
  sound.stopMusic();
  clip.need("playBtn2").on(Pointer::Down, "playBtn2Press", [this] { playBtn2Press(); });
  clip.need("moreGamesBtn2").on(Pointer::Down, "moreGamesBtn2Press", [this] { moreGamesBtn2Press(); });
}

void GameRoot::playBtn2Press() { clip.gotoAndStop("intro"); }

void GameRoot::moreGamesBtn2Press() { openLink(links.link1, "_blank"); }

// Clears both switches as well as stopping the sound, so later effects stay silent; the orb sound
// ignores the switches.
void GameRoot::handleDeactivate() {
  sound.soundOn = false;
  sound.musicPlaying = false;
  sound.stopAll();
  sound.stopMusic();
}

// Leaves musicPlaying alone: it is unset at first launch, and effects wait until run() turns it
// on.
void RootSound::reset() {
  soundOn = true;
  my_sound = "SoundId";
  my_soundP = "SoundIdP";
  my_soundThump = "SoundIdThump";
  my_soundCollect = "SoundIdCollect";
  my_channel = my_channelP = my_channelThump = my_channelCollect = 0;
}

// The channel comes in by reference, so each effect records its own; with the switch off the old
// number stays.
void RootSound::playEffect(const std::string& sound, int& channel) {
  if (musicPlaying == true) channel = stage_.sound().play(sound, 0, 1);
}

void RootSound::playOrb() { my_channelP = stage_.sound().play(my_soundP, 0, 1); }

void RootSound::startMusic() { my_channel = stage_.sound().play(my_sound, 0, 9999); }

void RootSound::stopAll() { stage_.sound().stopAll(); }

void RootSound::stopMusic() {
  // Channel 0 means that no music has been started, so there is nothing to stop.
  if (my_channel) stage_.sound().stop(my_channel);
}

}  // namespace shell
