#include "shell/GameRoot.h"

namespace shell {

using clips::Pointer;

const std::array<Location, 48> kLocations{{
    {"a", "g", "a", "b", "a"},     {"b", "a", "a", "c", "a"},     {"c", "i", "b", "d", "a"},
    {"d", "h", "c", "e", "a"},     {"e", "l", "d", "f", "a"},     {"f", "m", "e", "g", "a"},
    {"g", "o", "f", "h", "a"},     {"h", "n", "g", "i", "c"},     {"i", "o", "h", "j", "c"},
    {"j", "p", "i", "k", "a"},     {"k", "q", "j", "l", "a"},     {"l", "s", "k", "m", "e"},
    {"m", "s", "l", "a", "f"},     {"n", "u", "n", "o", "i"},     {"o", "u", "n", "p", "i"},
    {"p", "v", "o", "q", "j"},     {"q", "v", "p", "r", "i"},     {"r", "a", "q", "s", "l"},
    {"s", "y", "r", "a", "m"},     {"t", "a", "w", "u", "o"},     {"u", "aa", "t", "v", "o"},
    {"v", "ab", "u", "w", "p"},    {"w", "ad", "v", "x", "t"},    {"x", "ae", "w", "y", "t"},
    {"y", "ae", "x", "a", "s"},    {"z", "ag", "a", "aa", "u"},   {"aa", "ag", "z", "ab", "u"},
    {"ab", "ah", "aa", "ac", "v"}, {"ac", "ai", "ab", "a", "v"},  {"ad", "aj", "a", "ae", "w"},
    {"ae", "aj", "ad", "a", "y"},  {"af", "al", "a", "ag", "y"},  {"ag", "al", "af", "ah", "aa"},
    {"ah", "an", "ag", "ai", "ab"}, {"ai", "a", "ah", "aj", "ac"}, {"aj", "aq", "an", "a", "ae"},
    {"ak", "a", "a", "al", "af"},  {"al", "an", "ak", "am", "af"}, {"am", "a", "al", "an", "aj"},
    {"an", "at", "am", "ao", "ah"}, {"ao", "a", "an", "ap", "al"}, {"ap", "a", "ao", "aq", "a"},
    {"aq", "a", "ap", "ar", "aj"}, {"ar", "a", "aq", "a", "a"},   {"as", "a", "ao", "at", "a"},
    {"at", "av", "as", "au", "an"}, {"au", "a", "at", "a", "a"},  {"av", "a", "ao", "a", "at"},
}};

namespace {
constexpr const char* kStoreName = "saveData";
constexpr const char* kSite = VEILCREST_SITE;
constexpr int kRunFrame = 5;
constexpr int kEndFrame = 55;
}  // namespace

bool isLocationCode(const clips::Value& v) {
  if (!v.isText()) return false;
  for (const Location& loc : kLocations)
    if (v.text() == loc.code) return true;
  return false;
}

GameRoot& gameRoot(clips::Stage& stage) {
  auto* r = stage.root().as<GameRoot>();
  if (!r) throw clips::ContentFault("the root clip is not the game root");
  return *r;
}

clips::BehaviourNeeds GameRoot::needs() {
  clips::BehaviourNeeds n;
  n.minFrames = kEndFrame;
  n.labels = {{"menuz", 3}, {"intro", 4}, {"run", 5}, {"outro", 54}, {"end", 55}};
  for (size_t i = 0; i < kLocations.size(); ++i) n.labels.emplace_back(kLocations[i].code, kFirstLocationFrame + int(i));
  for (const char* child : {"redLever", "blueLever", "zooms", "blackout"})
    for (const char* at : {"a", "k", "av"}) n.children.emplace_back(at, child);
  n.children.emplace_back("end", "playBtn2");
  n.children.emplace_back("end", "moreGamesBtn2");
  return n;
}

GameRoot::GameRoot(clips::Clip& c) : Behaviour(c) {
  expose("so", so);
  computed("s", [this] { return s ? clips::Value(so) : clips::Value("saveD"); });
  expose("info", info);
  expose("upMove", upMove);
  expose("leftMove", leftMove);
  expose("rightMove", rightMove);
  expose("downMove", downMove);
  expose("link1", link1);
  expose("link2", link2);
  expose("linkForum", linkForum);
  expose("linkWt", linkWt);
  expose("my_sound", my_sound);
  expose("my_soundP", my_soundP);
  expose("my_soundThump", my_soundThump);
  expose("my_soundCollect", my_soundCollect);
  computed("my_channel", [this] { return clips::Value(my_channel); });
  expose("soundOn", soundOn);
  expose("musicPlaying", musicPlaying);
  computed("secs", [this] { return secs; });
  expose("tempTxt", tempTxt);
  expose("mapOpen", mapOpen);

  frame(1, [this] { clip.nextFrame(); });
  frame(2, [this] { startUp(); });
  frame(3, [this] {
    stopAllSound();
    clip.stop();
  });
  frame(4, [this] { clip.stop(); });
  frame(kRunFrame, [this] { run(); });
  for (size_t i = 0; i < kLocations.size(); ++i)
    frame(kFirstLocationFrame + int(i), [this, i] { arriveAt(kLocations[i]); });
  frame(kEndFrame, [this] { endScreen(); });
}

clips::SaveStore& GameRoot::openStore() {
  s = &stage().stores().open(so.empty() ? kStoreName : so);
  return *s;
}

clips::SaveStore& GameRoot::store() { return s ? *s : openStore(); }

void GameRoot::startUp() {
  so = kStoreName;
  s = nullptr;
  stage().tabFocus = false;
  link1 = std::string(kSite) + "/index.php";
  link2 = link1;
  linkForum = std::string(kSite) + "/Veilcrest.php";
  linkWt = std::string(kSite) + "/Veilcrest-Walkthrough.php";
  soundOn = true;
  my_sound = "SoundId";
  my_soundP = "SoundIdP";
  my_soundThump = "SoundIdThump";
  my_soundCollect = "SoundIdCollect";
  my_channel = my_channelP = my_channelThump = my_channelCollect = 0;
  info = "";
  rightMove = leftMove = upMove = downMove = "b";
  stage().onDeactivate("handleDeactivate", [this] { handleDeactivate(); });
  stage().contextMenu = false;
  clip.stop();
}

void GameRoot::run() {
  auto& store = openStore();
  info = "";
  stopAllSound();
  musicPlaying = true;
  if (store.get("po").undefined()) {
    trace("CLEARING VARIABLES");
    store.set("secs", 0);
    store.set("orbCount", 0);
    store.set("po", "k");
    store.set("hand", "empty");
    store.set("matched", 0);
    for (int n = 1; n <= 40; ++n) {
      std::string key = "slot" + std::to_string(n);
      if (store.get(key).undefined()) store.set(key, "empty");
    }
  }
  if (soundOn == true) startMusic();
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

void GameRoot::arriveAt(const Location& loc) {
  upMove = loc.up;
  leftMove = loc.left;
  rightMove = loc.right;
  downMove = loc.down;
  auto& store = openStore();
  clip.stop();
  store.set("po", loc.code);
  store.set(std::string("po") + loc.code, 1);
  std::string code = loc.code;
  if (code != "a" && code != "b") info = "";
  double red = code == "ag" ? 545.75 : kLeverParked;
  double blue = code == "am" ? 447.5 : kLeverParked;
  child("redLever").setX(red);
  child("blueLever").setX(blue);
}

void GameRoot::endScreen() {
  stopAllSound();
  clip.stop();
  auto& store = openStore();
  secs = store.get("secs");
  store.clear();
  stopMusicChannel();
  clip.need("playBtn2").on(Pointer::Down, "playBtn2Press", [this] { playBtn2Press(); });
  clip.need("moreGamesBtn2").on(Pointer::Down, "moreGamesBtn2Press", [this] { moreGamesBtn2Press(); });
}

void GameRoot::playBtn2Press() { clip.gotoAndStop("intro"); }

void GameRoot::moreGamesBtn2Press() { openLink(link1, "_blank"); }

void GameRoot::playEffect(const std::string& sound, int& channel) {
  if (musicPlaying == true) channel = stage().sound().play(sound, 0, 1);
}

void GameRoot::playOrb() { my_channelP = stage().sound().play(my_soundP, 0, 1); }

void GameRoot::startMusic() { my_channel = stage().sound().play(my_sound, 0, 9999); }

void GameRoot::stopAllSound() { stage().sound().stopAll(); }

void GameRoot::stopMusicChannel() {
  if (my_channel) stage().sound().stop(my_channel);
}

void GameRoot::handleDeactivate() {
  soundOn = false;
  musicPlaying = false;
  stopAllSound();
  stopMusicChannel();
}

}  // namespace shell
