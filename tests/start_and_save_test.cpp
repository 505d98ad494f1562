// Start-up, the main menu's Play and New game, the new-game values and
// resuming a stored game across launches.
#include <gtest/gtest.h>

#include "GameWorld.h"

namespace {

TEST(StartUp, SplashLeadsToTheMainMenuWithTheRootSetUp) {
  TempDir dir;
  GameWorld g(dir.path);
  EXPECT_EQ(g.run("frame\n"), "{\"frame\": 2, \"label\": null}\n");
  EXPECT_EQ(g.root().moves.upMove, "b");
  EXPECT_EQ(g.root().moves.downMove, "b");
  EXPECT_EQ(g.run("get s\nget so\nget soundOn\nget musicPlaying\nget info\n"),
            "\"saveD\"\n\"saveData\"\ntrue\nnull\n\"\"\n");
  EXPECT_NE(g.root().links.linkWt.find("/Veilcrest-Walkthrough.php"), std::string::npos);
  EXPECT_FALSE(g.stage().tabFocus);
  EXPECT_FALSE(g.stage().contextMenu);
  // The splash, created at start-up, shows its frame 1 in the first display
  // frame and its frame 127 in the 127th.
  g.run("tick 126\n");
  EXPECT_EQ(g.label(), "");
  // The two runs bracket the change: 126 ticks must still leave the label empty and one more must
  // land on menuz, so a splash a frame shorter or longer fails.
  g.run("tick 1\n");
  EXPECT_EQ(g.label(), "menuz");
  EXPECT_EQ(g.run("sounds\n"), "{\"event\": \"stopAll\"}\n");
}

TEST(NewGame, PlayOnAnEmptyStoreRunsTheIntroThenWritesTheNewGameValues) {
  TempDir dir;
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  EXPECT_EQ(g.label(), "intro");
  // Reading sounds also empties its log, so the reading further down holds just what leaving the
  // intro caused.
  g.run("sounds\ndown skipMc/playBtn1\n");
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.stage().root().currentFrame(), 16);
  auto& s = g.store();
  EXPECT_EQ(s.get("po"), "k");
  EXPECT_EQ(s.get("pok"), 1);
  EXPECT_EQ(s.get("secs"), 0);
  EXPECT_EQ(s.get("orbCount"), 0);
  EXPECT_EQ(s.get("hand"), "empty");
  EXPECT_EQ(s.get("matched"), 0);
  // The six keys above, these 40 slots and the two levers below make 48, the size checked next, so
  // one stray or missing key fails the count.
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(s.get("slot" + std::to_string(n)), "empty") << n;
  // The new-game values, the visited key, and the two levers' keys.
  EXPECT_EQ(s.data().size(), 48u);
  EXPECT_EQ(s.get("redLever"), 0);
  EXPECT_EQ(s.get("blueLever"), 0);
  auto& r = g.root();
  // Joined in the order up, left, right, down: from k they lead to q, j, l and a.
  EXPECT_EQ(r.moves.upMove + r.moves.leftMove + r.moves.rightMove + r.moves.downMove, "qjla");
  EXPECT_EQ(r.status.info, "");
  EXPECT_EQ(r.sound.musicPlaying, true);
  EXPECT_EQ(g.run("sounds\n"), "{\"event\": \"stopAll\"}\n{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}\n");
  EXPECT_NE(g.run("trace\n").find("CLEARING VARIABLES"), std::string::npos);
}

// check is compared as JSON text, so a string value carries its own quotes and a key that is
// absent reads as null.
struct StoredCase {
  const char* name;
  const char* saved;   // the save file before launch
  const char* expect;  // location after Play
  const char* check;   // key that must hold its value afterwards
  const char* value;   // its JSON
};

// Has to stay in the namespace of StoredCase, because gtest finds it by argument-dependent lookup;
// otherwise a failure prints the struct's raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredGame : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredGame, PlayResumesOrStartsByPoAlone) {
  const StoredCase& c = GetParam();
  TempDir dir;
  // Written before the GameWorld exists, since the save is read at launch.
  dir.write("saveData.json", c.saved);
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  // Without po, Play goes through the intro, which has to be skipped; with po the game is already
  // at its location and there is no skip button to press.
  if (g.label() == "intro") g.run("down skipMc/playBtn1\n");
  EXPECT_EQ(g.label(), c.expect);
  EXPECT_EQ(g.store().get(c.check).json(), c.value);
}

// Without po the new-game values fill just the gaps: slot3 keeps itm7 while slot4 becomes "empty".
// With po nothing is filled in, so slot1 stays null.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredGame,
    testing::Values(
        StoredCase{"resumes", R"({"po": "x", "secs": 77, "orbCount": 5, "slot1": "itm3"})", "x", "secs", "77"},
        StoredCase{"keepsFilledSlots", R"({"slot3": "itm7"})", "k", "slot3", "\"itm7\""},
        StoredCase{"fillsOtherSlots", R"({"slot3": "itm7"})", "k", "slot4", "\"empty\""},
        StoredCase{"resumeWritesNothingNew", R"({"po": "x"})", "x", "slot1", "null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Resume, ASecondLaunchResumesWhereThePlayerLeft) {
  TempDir dir;
  {
    // The inner scope destroys the first game before the second opens the same folder, so its save
    // has to be complete by then.
    GameWorld g(dir.path);
    g.playToRun();
    g.run("click rightArrowcopy/btn1\ntick 3\n");  // k -> l
    EXPECT_EQ(g.label(), "l");
  }
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  EXPECT_EQ(g.label(), "l");
  EXPECT_EQ(g.store().get("pok"), 1);
  EXPECT_EQ(g.store().get("pol"), 1);
}

TEST(Resume, MainMenuAndBackKeepsTheGameAndRestartsTheMusic) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.run("click leftArrowBtncopy3/btn1\n");  // k -> j
  // A copy, not a reference, so that the later comparison can notice a change made on the way
  // through the menu.
  auto before = g.store().data();
  g.run("sounds\ndown ingameMenu/buttonMenuPress/menuBtn\ndown ingameMenu/menuBtnPresscopy/menuBtn\n");
  EXPECT_EQ(g.label(), "menuz");
  g.run("down buttons/playBtn1\n");
  EXPECT_EQ(g.label(), "j");
  EXPECT_EQ(g.store().data(), before);
  EXPECT_EQ(g.run("sounds\n"),
            "{\"event\": \"stopAll\"}\n{\"event\": \"stopAll\"}\n{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}\n");
}

TEST(NewGame, ClearsEverythingAndPlaysLikeAFirstGame) {
  TempDir dir;
  dir.write("saveData.json", R"({"po": "x", "secs": 300, "itm3": 1, "orb7": 1, "pox": 1, "introRead": 2})");
  TempDir other;
  GameWorld fresh(other.path);
  fresh.playToRun();
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/newGameBtn\n");
  EXPECT_EQ(g.label(), "intro");
  // The store is emptied before the intro and stays empty while it shows; the new-game values
  // arrive once it is skipped.
  EXPECT_TRUE(g.store().data().empty());
  g.run("down skipMc/playBtn1\n");
  EXPECT_EQ(g.label(), "k");
  auto a = g.store().data(), b = fresh.store().data();
  // introRead may differ between the two games, so it is dropped from these copies; all other keys
  // and values must match exactly.
  a.erase("introRead");
  b.erase("introRead");
  EXPECT_EQ(a, b);
}

TEST(SaveFile, EveryChangedFrameIsOnDiskAsValidJson) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.run("tick 1\n");
  g.stage().flush();  // the writer works off the frame thread
  std::string text = dir.read("saveData.json");
  // parse throws on malformed text, so a half-written file fails the test here.
  auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["po"], "k");
  for (auto& e : std::filesystem::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename(), "saveData.json");  // no temp file stays
}

}  // namespace
