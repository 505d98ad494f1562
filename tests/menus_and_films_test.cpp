// Menus and links, the intro, the story clip, the ending and the play time.
#include <gtest/gtest.h>

#include "InPlay.h"

namespace {

// Suites whose cases start in play at "k".
class InGameMenu : public InPlay {};
class Story : public InPlay {};
class PlayTime : public InPlay {};

// Each menu press is followed by a read of the links log, which must name the page and window, and
// the label must still be "menuz". The in-game links are then pressed the same way, with the store
// compared as well.
TEST(Links, EveryButtonOpensItsPageAndChangesNothing) {
  TempDir dir;
  GameWorld g(dir.path);
  g.run("tick 200\n");
  std::string site = VEILCREST_SITE_FOR_TESTS;
  struct Case {
    const char* press;
    std::string url;
    const char* window;
  };
  const Case menu[] = {
      {"buttons/moreGamesBtn1", site + "/index.php", "\"_blank\""},
      {"Logo2copy/logo", site + "/index.php", "null"},
      {"Symbol22/fb", "", "\"_blank\""},
      {"Symbol23/tw", "", "\"_blank\""},
      {"knotfoldPromo_20/fb", "store/apps/details?id=", "\"_blank\""},
      {"knotfoldPromo_384/fb", "store/apps/details?id=", "\"_blank\""},
  };
  for (const Case& c : menu) {
    std::string out = g.run(std::string("down ") + c.press + "\nlinks\n");
    EXPECT_NE(out.find(c.url), std::string::npos) << c.press << ": " << out;
    EXPECT_NE(out.find(std::string("\"window\": ") + c.window), std::string::npos) << c.press << ": " << out;
    EXPECT_EQ(g.label(), "menuz");
  }
  EXPECT_NE(g.run("down knotfoldPromo_20/fb\ndown knotfoldPromo_384/fb\nlinks\n").find(VEILCREST_APP_EDITION_FOR_TESTS),
            std::string::npos);
  g.run("down buttons/playBtn1\ndown skipMc/playBtn1\n");
  // The snapshot waits until the intro is skipped and play has begun, so the comparison at the end
  // covers just the two in-game links and the opening of the in-game menu.
  auto before = g.store().data();
  // Matching one entry exactly relies on links emptying its log when read: the pages opened from
  // the main menu were read out above and must not turn up again.
  EXPECT_EQ(g.run("down helpBtnMc/wtbtn\nlinks\n"),
            "{\"url\": \"" + site + "/Veilcrest-Walkthrough.php\", \"window\": \"_blank\"}\n");
  EXPECT_EQ(g.run("down ingameMenu/buttonMenuPress/menuBtn\ndown ingameMenu/walkthroughBtn/wtbtn\nlinks\n"),
            "{\"url\": \"" + site + "/Veilcrest.php\", \"window\": \"_blank\"}\n");
  EXPECT_EQ(g.store().data(), before);
}

TEST_F(InGameMenu, OpensClosesAndClearsTheStatusLine) {
  EXPECT_EQ(g->run("frame ingameMenu\n"), "{\"frame\": 1, \"label\": null}\n");
  g->run("down ingameMenu/buttonMenuPress/menuBtn\ntick 5\n");
  EXPECT_EQ(g->run("frame ingameMenu\n"), "{\"frame\": 2, \"label\": null}\n");
  // The open menu's blocker keeps the arrows beneath from taking clicks.
  g->run("click rightArrowcopy/btn1\n");
  EXPECT_EQ(g->label(), "k");
  g->root().status.info = "A message";
  g->run("down ingameMenu/_nonhitcopy76/hit2\n");
  EXPECT_EQ(g->run("frame ingameMenu\nget info\n"), "{\"frame\": 1, \"label\": null}\n\"\"\n");
}

TEST(Intro, EndsByItselfOrAtOnceByTheSkipButton) {
  TempDir dir;
  GameWorld g(dir.path);
  // The film that Play creates shows its frame 1 for the whole display frame
  // of the press, so its frame 1329 comes 1329 frames on.
  g.run("tick 200\ndown buttons/playBtn1\ntick 1\n");
  EXPECT_EQ(g.run("frame introNew\n"), "{\"frame\": 1, \"label\": null}\n");
  g.run("tick 1327\n");
  EXPECT_EQ(g.label(), "intro");
  g.run("tick 1\n");
  EXPECT_EQ(g.label(), "k");

  TempDir other;
  GameWorld s(other.path);
  s.run("tick 200\ndown buttons/newGameBtn\ndown skipMc/playBtn1\n");
  EXPECT_EQ(s.label(), "k");
  EXPECT_EQ(s.stage().find("introNew"), nullptr);
}

TEST_F(Story, PlaysOncePerGame) {
  EXPECT_TRUE(g->store().get("introRead").undefined());
  g->run("tick 1\n");  // the arrival's display frame shows its frame 1
  EXPECT_TRUE(g->store().get("introRead").undefined());
  g->run("tick 1\n");
  EXPECT_EQ(g->store().get("introRead"), 2);
  g->run("tick 200\n");
  EXPECT_EQ(g->run("frame intro2\n"), "{\"frame\": 142, \"label\": null}\n");
  g->run("click leftArrowBtncopy3/btn1\nclick rightArrowcopy/btn1\n");
  EXPECT_EQ(g->run("frame intro2\n"), "{\"frame\": 143, \"label\": \"end\"}\n");
}

TEST_F(PlayTime, CountsOneSecondPerPassWhileShownAndLosesAPartPass) {
  // The counter, new with the room, shows its frame 1 in the frame of the
  // press: its first pass takes the full 32 frames.
  g->run("tick 31\n");
  EXPECT_EQ(g->store().get("secs"), 0);
  g->run("tick 1\n");
  EXPECT_EQ(g->store().get("secs"), 1);
  EXPECT_EQ(g->run("get scoreMccopy/scoreMc.text\n"), "\"0 seconds!\"\n");
  g->run("tick 1\n");
  EXPECT_EQ(g->run("get scoreMccopy/scoreMc.text\n"), "\"1 seconds!\"\n");
  // Walking keeps the one counter going.
  g->run("click rightArrowcopy/btn1\ntick 32\n");
  EXPECT_EQ(g->store().get("secs"), 2);
  // Twenty frames into a pass, the main menu ends it uncounted.
  g->run("tick 20\ndown ingameMenu/buttonMenuPress/menuBtn\ndown ingameMenu/menuBtnPresscopy/menuBtn\ntick 100\n");
  EXPECT_EQ(g->store().get("secs"), 2);
}

TEST(Ending, FadeOutroAndEndScreenWithTheTimePlayed) {
  TempDir dir;
  dir.write("saveData.json", R"({"po": "at", "itm5": 2, "itm21": 2, "secs": 245, "hand": "empty"})");
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\nclick leftArrowBtncopy5/btn1\n");
  ASSERT_EQ(g.label(), "av");
  // The fade, new with play, would rest at frame 2 through the display frame
  // of its creation; the hit comes a frame later.
  g.run("tick 1\nclick starFloor/_btnPresss1copy10_742/btn1\ntick 20\n");
  EXPECT_EQ(g.run("frame blackout\n"), "{\"frame\": 22, \"label\": null}\n");
  // Clicked again while the fade runs: it starts over and still ends.
  g.run("click starFloor/_btnPresss1copy10_742/btn1\ntick 47\n");
  EXPECT_EQ(g.label(), "av");
  g.run("tick 1\n");
  EXPECT_EQ(g.label(), "outro");
  g.run("tick 2000\n");
  EXPECT_EQ(g.label(), "outro");  // the outro waits for its skip button
  g.store().set("secs", 245);
  g.run("sounds\ndown skipMccopy/playBtn1\n");
  EXPECT_EQ(g.label(), "end");
  EXPECT_EQ(g.run("get scoreMc/scoreMc.text\nstore\n"), "\"245 seconds!\"\n{}\n");
  EXPECT_EQ(g.run("sounds\n"), "{\"event\": \"stopAll\"}\n{\"event\": \"stop\", \"sound\": \"SoundId\"}\n");
  EXPECT_NE(g.run("down moreGamesBtn2\nlinks\n").find("/index.php"), std::string::npos);
  g.run("down playBtn2\n");
  EXPECT_EQ(g.label(), "intro");
  g.run("down skipMc/playBtn1\n");
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.store().get("secs"), 0);
}

// The inner block destroys the first world while it stands on the end screen, and the second one
// opens the same directory. Play then leads to the intro, as for a new game, rather than straight
// back to room "av".
TEST(Ending, AGameQuitOnTheEndScreenStartsAfreshNextLaunch) {
  TempDir dir;
  dir.write("saveData.json", R"({"po": "av", "itm21": 2, "secs": 12})");
  {
    GameWorld g(dir.path);
    g.run("tick 200\ndown buttons/playBtn1\nclick starFloor/_btnPresss1copy10_742/btn1\ntick 60\ndown skipMccopy/playBtn1\n");
    ASSERT_EQ(g.label(), "end");
  }
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  EXPECT_EQ(g.label(), "intro");
}

TEST(Sound, RunStartsTheMusicAndDeactivationSilencesEverything) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.run("sounds\ndeactivate\n");
  EXPECT_EQ(g.run("get soundOn\nget musicPlaying\nsounds\n"),
            "false\nfalse\n{\"event\": \"stopAll\"}\n{\"event\": \"stop\", \"sound\": \"SoundId\"}\n");
  g.root().sound.playCollect();
  EXPECT_EQ(g.run("sounds\n"), "");
  g.root().sound.playOrb();
  EXPECT_EQ(g.run("sounds\n"), "{\"event\": \"play\", \"sound\": \"SoundIdP\", \"loops\": 1}\n");
  // Through "run" the effects come back and the music stays off...
  g.run("down ingameMenu/buttonMenuPress/menuBtn\ndown ingameMenu/menuBtnPresscopy/menuBtn\ndown buttons/playBtn1\n");
  EXPECT_EQ(g.run("get musicPlaying\nget soundOn\n"), "true\nfalse\n");
  EXPECT_EQ(g.run("sounds\n"), "{\"event\": \"stopAll\"}\n{\"event\": \"stopAll\"}\n");
  // ...until the toggle is next shown, which shows on and starts the music.
  g.run("down ingameMenu/buttonMenuPress/menuBtn\n");
  EXPECT_EQ(g.run("frame ingameMenu/popUpMccopy/soundBtn\nget soundOn\nsounds\n"),
            "{\"frame\": 1, \"label\": null}\ntrue\n{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}\n");
}

TEST(Sound, TheToggleSwitchesOffThenOnWithTheMusicFromItsStart) {
  TempDir dir;
  GameWorld g(dir.path);
  g.run("tick 200\n");
  EXPECT_EQ(g.run("frame popUpMccopy/soundBtn\n"), "{\"frame\": 1, \"label\": null}\n");
  g.run("down buttons/playBtn1\ndown skipMc/playBtn1\nsounds\ndown ingameMenu/buttonMenuPress/menuBtn\n");
  g.run("down ingameMenu/popUpMccopy/soundBtn\n");
  EXPECT_EQ(g.run("frame ingameMenu/popUpMccopy/soundBtn\nget musicPlaying\nget soundOn\nsounds\n"),
            "{\"frame\": 2, \"label\": null}\nfalse\nfalse\n{\"event\": \"stop\", \"sound\": \"SoundId\"}\n{\"event\": \"stopAll\"}\n");
  g.root().sound.playCollect();
  EXPECT_EQ(g.run("sounds\n"), "");
  g.run("down ingameMenu/popUpMccopy/soundBtn\n");
  EXPECT_EQ(g.run("frame ingameMenu/popUpMccopy/soundBtn\nget musicPlaying\nsounds\n"),
            "{\"frame\": 1, \"label\": null}\ntrue\n{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}\n");
}

}  // namespace
