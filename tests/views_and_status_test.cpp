// The status line's display cycle, the close-up views with their openers
// and back button, the compass, the letter and the sealed door.
#include <gtest/gtest.h>

#include "InPlay.h"

namespace {

// Starts in the room after a skipped intro, with enough frames played for the popup to rest at its
// idle frame 2. The tests count frames from there.
struct StatusLine : testing::Test {
  StatusLine() : g(dir.path) {
    g.playToRun();
    g.run("tick 5\n");
  }
  int frame() { return static_cast<clips::Clip*>(g.stage().find("textPopup"))->currentFrame(); }
  // The text field exists only while a message is up, so "<down>" tells a popup that is away from
  // one showing an empty text.
  std::string shown() {
    auto* t = g.stage().find("textPopup/txt");
    return t ? static_cast<clips::TextField*>(t)->text() : "<down>";
  }
  void tick(int n = 1) { g.run("tick " + std::to_string(n) + "\n"); }
  // Hands out the live string, so a test writes a message straight into the game's status and the
  // popup notices it on a later tick.
  std::string& info() { return g.root().status.info; }
  // dir must be declared before g: members are built in this order and g needs the path, and in
  // reverse the game is destroyed before its folder.
  TempDir dir;
  GameWorld g;
};

TEST_F(StatusLine, IdlesUntilAMessageThenShowsItForItsDisplayAndClearsIt) {
  EXPECT_EQ(frame(), 2);
  EXPECT_EQ(shown(), "<down>");
  info() = "You found a plunger.";
  tick();
  EXPECT_EQ(frame(), 4);
  EXPECT_EQ(shown(), "You found a plunger.");
  // One tick took the popup from idle to frame 4, and 4 + 158 = 162 is the last frame that shows
  // the text. A message is thus up for 159 frames, 4 to 162.
  tick(158);  // frames 5..162: still up
  EXPECT_EQ(frame(), 162);
  EXPECT_EQ(info(), "You found a plunger.");
  tick();  // frame 163 clears it and goes idle at once
  EXPECT_EQ(info(), "");
  EXPECT_EQ(frame(), 2);
}

// The popup compares the text only at certain frames. Here 4 + 3 = 7 is where B is written, frame
// 9 still shows A, and frame 10 makes the switch. The same tick goes on to frame 4, just as when
// opening from idle, so B gets its whole display.
TEST_F(StatusLine, ANewMessageReplacesTheOldAtTheNextTestAndGetsAFullDisplay) {
  info() = "A";
  tick();      // frame 4
  tick(3);     // frame 7
  info() = "B";
  tick(2);     // frame 9: not yet tested
  EXPECT_EQ(shown(), "A");
  tick();      // frame 10 tests, restarts at 1 and opens B
  EXPECT_EQ(frame(), 4);
  EXPECT_EQ(shown(), "B");
  EXPECT_EQ(g.root().status.tempTxt, "B");
}

TEST_F(StatusLine, TheSameTextAgainNeitherRestartsNorLengthens) {
  info() = "Same.";
  tick();
  tick(50);
  info() = "Same.";
  // 4 + 50 + 108 = 162. A restart on the second write would leave the popup at an earlier frame,
  // and a longer display would keep the text past the next tick.
  tick(108);  // frame 162
  EXPECT_EQ(frame(), 162);
  tick();
  EXPECT_EQ(info(), "");
  EXPECT_EQ(frame(), 2);
  // Written again after the display ended, it goes up again.
  info() = "Same.";
  tick();
  EXPECT_EQ(frame(), 4);
}

TEST_F(StatusLine, EmptyingTheTextTakesItDownAtTheNextTest) {
  info() = "Going soon";
  tick();
  // 4 + 20 = 24 and five more make 29, still up although the text is already empty; the test at
  // frame 30 takes it down.
  tick(20);  // frame 24
  info() = "";
  tick(5);   // frame 29
  EXPECT_EQ(frame(), 29);
  tick();    // frame 30 tests and goes idle
  EXPECT_EQ(frame(), 2);
}

TEST_F(StatusLine, AMessageInTheLateWindowIsNeverShown) {
  info() = "First";
  tick();
  // 4 + 156 = 160. No test follows before frame 163, which empties info whatever it holds, so the
  // new text is lost together with the old one.
  tick(156);  // frame 160, after the last test at 157
  info() = "Too late";
  tick(3);    // 163 clears
  EXPECT_EQ(info(), "");
  EXPECT_EQ(frame(), 2);
  EXPECT_EQ(shown(), "<down>");
}

TEST_F(StatusLine, OnlyTheLastOfTwoWritesBetweenFramesIsShown) {
  // info is a single string and no queue: the second assignment overwrites the first before a
  // frame has looked at it.
  info() = "one";
  info() = "two";
  tick();
  EXPECT_EQ(shown(), "two");
}

TEST_F(StatusLine, AMoveToALocationTakesTheMessageDownButNotToAOrB) {
  info() = "Set before the move";
  // The move empties info before the popup gets to open it, so the tick leaves the popup at idle.
  g.run("click rightArrowcopy/btn1\ntick 1\n");  // k -> l clears it
  EXPECT_EQ(frame(), 2);
  g.root().clip.gotoAndStop("b");
  // Written after arriving at b, so it is the jump to a that the text has to survive.
  info() = "Kept at b";
  g.root().clip.gotoAndStop("a");
  tick();
  EXPECT_EQ(shown(), "Kept at b");
}

// Empty subclasses that share InPlay's set-up and give each group of tests its own suite name.
class Views : public InPlay {};
class Compass : public InPlay {};

// at is the room's label, opener the path to click there, and view the label that zooms must then
// show.
struct OpenerCase {
  const char* at;
  const char* opener;
  const char* view;
};

TEST_F(Views, EveryOpenerOpensItsViewAndTheBackButtonClosesIt) {
  const OpenerCase cases[] = {
      {"b", "ZoomHitcopy/btn1", "toilet"},          {"b", "ZoomHitcopy2/btn1", "toilet0"},
      {"b", "_btnPresss1copy3/btn1", "drain"},      {"d", "_btnPresss1copy5/btn1", "box1"},
      {"f", "ZoomHit/btn1", "chest1"},              {"g", "zoomHitcopy2/hit", "safe"},
      {"j", "_btnPresss1copy7/btn1", "drawer1"},    {"n", "_btnPresss1copy10_478/btn1", "shop"},
      {"q", "_btnPresss1copy_569/btn1", "candles"}, {"q", "_btnPresss1copy9/btn1", "match"},
      {"x", "_btnPresss1copy_722/btn1", "diskPuzzle"}, {"z", "_btnPresss1copy2/btn1", "dialPuzzle"},
      {"ab", "_btnPresss1copy8/btn1", "scale"},     {"ai", "_btnPresss1copy4/btn1", "box0"},
  };
  for (const OpenerCase& c : cases) {
    goTo(c.at);
    g->run(std::string("click ") + c.opener + "\n");
    EXPECT_EQ(g->labelOf("zooms"), c.view) << c.opener;
    EXPECT_EQ(g->label(), c.at);
    // Each view is closed before the next case, because the backdrop of an open one would keep the
    // click from the next opener.
    g->run("click zooms/Symbol158/backBtn\n");
    EXPECT_EQ(g->run("frame zooms\n"), "{\"frame\": 1, \"label\": null}\n") << c.opener;
  }
  // The safe opener plays the collect sound before opening.
  goTo("g");
  // The first reading empties the log, so the second holds just what this click played.
  g->run("sounds\nclick zoomHitcopy2/hit\n");
  EXPECT_EQ(g->run("sounds\n"), "{\"event\": \"play\", \"sound\": \"SoundIdCollect\", \"loops\": 1}\n");
}

TEST_F(Views, TheDryersStayDarkWithoutTheFlashlightHeld) {
  goTo("e");
  // Tried with an empty hand and with a wrong item: both dryers must stay shut, give the message
  // and play nothing.
  for (const char* hand : {"empty", "itm6"}) {
    g->store().set("hand", hand);
    g->run("sounds\nclick zoomHit/hit\nclick zoomHitcopy/hit\n");
    EXPECT_EQ(g->run("frame zooms\n"), "{\"frame\": 1, \"label\": null}\n");
    EXPECT_EQ(info(), "It's too dark to see inside the dryer. ");
    EXPECT_EQ(g->run("sounds\n"), "");
  }
  g->store().set("hand", "itm7");
  g->run("click zoomHitcopy/hit\n");
  EXPECT_EQ(g->labelOf("zooms"), "dryer2");
  EXPECT_EQ(info(), "You used the flashlight to see inside the dryer.");
  EXPECT_EQ(g->store().get("hand"), "itm7");  // still held
  EXPECT_EQ(g->run("sounds\n"), "{\"event\": \"play\", \"sound\": \"SoundIdCollect\", \"loops\": 1}\n");
}

TEST_F(Views, TheSealedDoorOnlySaysSo) {
  goTo("a");
  g->run("click leftArrowBtncopy6/btn1\n");
  // Stops the test if the view did not open, since the path clicked next lies inside it.
  ASSERT_EQ(g->labelOf("zooms"), "door14");
  g->run("click zooms/TextHitcopy/btn1\n");
  EXPECT_EQ(info(), "This doesn't look good....");
  EXPECT_EQ(g->label(), "a");
}

// The frames run 1, 2, 3, back to 2, then 1: NextFrameHit and prevFrame move one frame, and goto1
// folds the letter.
TEST_F(Views, TheLetterUnfoldsTurnsAndFolds) {
  goTo("j");
  g->run("click _btnPresss1copy7/btn1\n");
  auto at = [&] { return g->run("get zooms/letter.frame\n"); };
  EXPECT_EQ(at(), "1\n");
  g->run("click zooms/letter/NextFrameHit/btn1\n");
  EXPECT_EQ(at(), "2\n");
  g->run("click zooms/letter/NextFrameHit/btn1\n");
  EXPECT_EQ(at(), "3\n");
  g->run("click zooms/letter/prevFrame/btn1\n");
  EXPECT_EQ(at(), "2\n");
  g->run("click zooms/letter/goto1/btn1\n");
  EXPECT_EQ(at(), "1\n");
}

TEST_F(Views, TheBackdropKeepsClicksFromTheLocationBeneath) {
  goTo("u");
  g->run("click leftArrowBtncopy7/btn1\n");
  ASSERT_EQ(g->labelOf("zooms"), "door1");
  // The left arrow of "u" lies under the backdrop now.
  g->run("click leftArrowBtncopy3/btn1\n");
  EXPECT_EQ(g->label(), "u");
}

TEST_F(Compass, TheRightPointsStepItOnAndAWrongOneSendsItBack) {
  goTo("t");
  auto at = [&] { return g->run("get compass.frame\n"); };
  g->run("click compass/_gotoNfCompass/btn1\nclick compass/_gotoNfCompass/btn1\n");
  EXPECT_EQ(at(), "3\n");
  EXPECT_EQ(info(), "You touched the compass point.");
  // Emptied because the wrong point writes the same text; otherwise the check below would pass on
  // what the earlier clicks left.
  g->root().status.info = "";
  g->run("click compass/goto1copyN/btn1\n");
  EXPECT_EQ(at(), "1\n");
  EXPECT_EQ(info(), "You touched the compass point.");
  // The right point has the same path on frames 1 to 4, so four identical clicks lead from 1 to 5.
  for (int i = 0; i < 4; ++i) g->run("click compass/_gotoNfCompass/btn1\n");
  EXPECT_EQ(at(), "5\n");
}

TEST(Sound, AToggleShownAfterADeactivationShowsOffAndItsPressTurnsSoundOn) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  // The menu is opened after the deactivation, so the button is created while the music is off and
  // shows frame 2.
  g.run("deactivate\ndown ingameMenu/buttonMenuPress/menuBtn\nsounds\n");
  EXPECT_EQ(g.run("get ingameMenu/popUpMccopy/soundBtn.frame\nget musicPlaying\n"), "2\nfalse\n");
  g.run("down ingameMenu/popUpMccopy/soundBtn\n");
  EXPECT_EQ(g.run("get ingameMenu/popUpMccopy/soundBtn.frame\nget soundOn\nsounds\n"),
            "1\ntrue\n{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}\n");
  // Shown on the screen across a deactivation, it keeps showing on.
  g.run("deactivate\n");
  EXPECT_EQ(g.run("get ingameMenu/popUpMccopy/soundBtn.frame\n"), "1\n");
  // The button still shows on although the deactivation stopped the music, and the press starts
  // the music again instead of turning it off. What a press does therefore cannot be read from the
  // frame shown.
  g.run("sounds\ndown ingameMenu/popUpMccopy/soundBtn\n");
  EXPECT_EQ(g.run("get musicPlaying\nsounds\n"), "true\n{\"event\": \"play\", \"sound\": \"SoundId\", \"loops\": 9999}\n");
}

}  // namespace

namespace {

// Long status texts through the real text layout: every line stays between
// the banner's two nails and within its parchment, at most two lines, and a
// wrapped text leaves no word alone on a line.
TEST_F(StatusLine, LongTextsWrapEvenlyBetweenTheBannersNails) {
  const char* const texts[] = {
      "You don't have enough orbs to purchase this. Nice try.",
      "You used the flashlight to see inside the dryer.",
      "The toilet is clogged, find a way to unclog it! ",
      "There's a strange container that has appeared. ",
      "You did something, now you will go to the next frame. ",
      "You used the sharp metal to pry off the cover.",
  };
  auto* measure = g.stage().measure();
  ASSERT_NE(measure, nullptr);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    info() = text;
    // From idle the first tick reaches frame 4 and eleven more reach 15.
    tick(12);  // the banner is down from frame 10
    auto* banner = g.stage().find("textPopup/banner");
    auto* field = static_cast<clips::TextField*>(g.stage().find("textPopup/txt"));
    ASSERT_TRUE(banner && field);
    // The nails are r 4 at (24, 35) and (416, 35) of the 440 x 70 banner art,
    // whose parchment runs from y 4 to 66.
    double leftNail = 0, rightNail = 0, top = 0, bottom = 0;
    // Each call fills one corner in stage coordinates: the left nail's inner edge, 24 + 4 = 28,
    // with the parchment's top, then the right nail's inner edge, 416 - 4 = 412, with its bottom.
    banner->worldMatrix().apply(24 + 4, 4, leftNail, top);
    banner->worldMatrix().apply(416 - 4, 66, rightNail, bottom);
    auto lines = measure->lineBoxes(*field);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_LE(lines.size(), 2u);
    for (const clips::Rect& l : lines) {
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // Line boxes are in the field's own coordinates, so both corners go through its matrix
      // before they are compared with the banner.
      field->worldMatrix().apply(l.x, l.y, x0, y0);
      field->worldMatrix().apply(l.x + l.w, l.y + l.h, x1, y1);
      // The line's words, from the carets at its two ends.
      size_t from = measure->indexAt(*field, l.x + 0.5, l.y + l.h / 2);
      size_t to = measure->indexAt(*field, l.x + l.w - 0.5, l.y + l.h / 2);
      std::string words = field->text().substr(from, to - from);
      // Beyond the nail's edge the text must keep 4 more stage units of clearance, and the same on
      // the right.
      EXPECT_GE(x0, leftNail + 4) << words;
      EXPECT_LE(x1, rightNail - 4) << words;
      EXPECT_GE(y0, top) << words;
      EXPECT_LE(y1, bottom) << words;
      // A line without a space is a single word, which is allowed only when the whole text fits on
      // one line.
      if (lines.size() > 1) EXPECT_NE(words.find(' '), std::string::npos) << "a lone word: " << words;
    }
    // From frame 15 the display ends after 148 more ticks, so 200 bring the popup back to idle and
    // the next text starts its cycle from there.
    tick(200);
  }
}

// With VEILCREST_SHOTS set, writes pictures of the status line for a look.
TEST(StatusLinePicture, ALongMessageWrapsInsideTheBanner) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  // The move comes before the text is set, because arriving at a location empties the status.
  g.root().clip.gotoAndStop("e");
  g.root().status.info = "You used the flashlight to see inside the dryer, and something glints far at the back of the drum.";
  g.run("tick 12\n");
  auto* txt = static_cast<clips::TextField*>(g.stage().find("textPopup/txt"));
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(txt->text(), g.root().status.info);
  auto lines = g.stage().measure()->lineBoxes(*txt);
  EXPECT_GE(lines.size(), 2u);
  for (const clips::Rect& l : lines) {
    // Here the boxes are checked in the field's own coordinates, so its limits are simply 0 and
    // the box size.
    EXPECT_GE(l.x, 0);
    EXPECT_GE(l.y, 0);
    EXPECT_LE(l.x + l.w, txt->boxWidth());
    EXPECT_LE(l.y + l.h, txt->boxHeight());
  }
  if (const char* shots = std::getenv("VEILCREST_SHOTS")) g.run(std::string("screenshot ") + shots + "/status-long.png\n");
}

}  // namespace

namespace {

TEST(ViewPictures, EveryViewHasItsBackdropArtAndBackButton) {
  const char* labels[] = {"book",   "box0",  "box1",  "candles", "chest1", "dialPuzzle", "diskPuzzle", "door1",
                          "door3",  "door4", "door5", "door14",  "door20", "drain",      "drawer1",    "dryer",
                          "dryer2", "match", "safe",  "scale",   "shop",   "toilet",     "toilet0"};
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  const char* shots = std::getenv("VEILCREST_SHOTS");
  for (const char* label : labels) {
    // Jumps to the label without an opener, so views that need an item in hand, such as dryer2,
    // can be shown too. Their parts must exist at once, before a tick.
    g.root().child("zooms").gotoAndStop(label);
    for (const char* part : {"zooms/bg", "zooms/view", "zooms/Symbol158/backBtn"})
      EXPECT_NE(g.stage().find(part), nullptr) << label << ": " << part;
    if (shots) g.run("tick 1\nscreenshot " + std::string(shots) + "/view-" + label + ".png\n");
  }
}

}  // namespace

namespace {

// With VEILCREST_SHOTS set, pictures of the puzzles live and solved.
TEST(PuzzlePictures, EveryPuzzleViewShowsItsPieces) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  const char* shots = std::getenv("VEILCREST_SHOTS");
  // views and pieces are parallel: the piece at an index belongs to the view at the same index, as
  // book goes with bookMain. A new pair needs an entry in both and a higher bound in the loop.
  const char* views[] = {"diskPuzzle", "match", "scale", "dialPuzzle", "safe", "book", "candles", "box0"};
  const char* pieces[] = {"DiskPuzzle_8", "MatchPuzzle", "scalePuzzle", "dialPuzzle",
                          "safePanel12",  "bookMain",    "candleslight", "Symbol57_697"};
  for (int i = 0; i < 8; ++i) {
    g.root().child("zooms").gotoAndStop(views[i]);
    EXPECT_NE(g.stage().find(std::string("zooms/") + pieces[i]), nullptr) << views[i];
    if (shots) g.run("tick 3\nscreenshot " + std::string(shots) + "/puzzle-" + views[i] + ".png\n");
    g.root().child("zooms").gotoAndStop(1);
  }
  // What follows only takes pictures and checks nothing, so an ordinary run ends here.
  if (!shots) return;
  // Set while zooms rests at frame 1, so each view below is entered with its solved state already
  // in the store.
  for (const char* k : {"scaleSolve", "bookOpened", "safe1"}) g.store().set(k, 1);
  for (int n = 1; n <= 7; ++n) g.store().set("jewel" + std::to_string(n), 2);
  for (int n = 1; n <= 6; ++n) {
    g.store().set("candle" + std::to_string(n), 2);
    g.store().set("candleLight" + std::to_string(n), 2);
  }
  for (const char* v : {"match", "scale", "safe", "book", "candles", "box0"}) {
    g.root().child("zooms").gotoAndStop(v);
    g.run("tick 3\nscreenshot " + std::string(shots) + "/solved-" + v + ".png\n");
    g.root().child("zooms").gotoAndStop(1);
  }
  g.root().clip.gotoAndStop("ai");
  g.run("tick 3\nscreenshot " + std::string(shots) + "/altar.png\n");
}

}  // namespace
