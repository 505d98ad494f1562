// The red and blue wall levers: a pull, the 799 frames of the way back, and
// the glass case at "al" that opens only when it is built while both are
// still down; on the real library, through the real hit test.
#include <gtest/gtest.h>

#include <sstream>

#include "InPlay.h"

namespace {

constexpr const char* kPulled = "You pulled the lever but it's moving back up!";
constexpr int kReturn = 799;

class Levers : public PuzzleView {
 protected:
  // The levers are made by Play: they rest on frame 1 through its display
  // frame, so a pull is its own frame later.
  Levers() : PuzzleView({nullptr, nullptr, nullptr, ""}) {
    tick(1);
    sounds();
  }

  void go(const char* location) { goTo(location); }
  clips::Clip& lever(const char* name) { return g->root().child(name); }
  int caseFrame() { return frameOf("Symbol50_706"); }
  void sounds() { g->run("sounds\n"); }
};

TEST_F(Levers, APullHoldsTheKeyFor799FramesThenTheLeverIsUpAgain) {
  struct Case {
    const char* location;
    const char* child;
    const char* key;
  };
  for (const Case& c : {Case{"ag", "redLever", "redLever"}, Case{"am", "blueLever", "blueLever"}}) {
    SCOPED_TRACE(c.child);
    go(c.location);
    const std::string path = c.child;
    EXPECT_EQ(g->run("get " + path + ".itemUse\n"), std::string("\"") + c.key + "\"\n");
    EXPECT_EQ(key(c.key), 0);
    EXPECT_EQ(lever(c.child).currentFrame(), 1);
    EXPECT_FALSE(lever(c.child).playing());

    g->run("click " + path + "/hit\n");
    EXPECT_EQ(key(c.key), 1);
    EXPECT_EQ(g->root().status.info, kPulled);
    EXPECT_EQ(collects(), 1);
    EXPECT_TRUE(lever(c.child).playing());

    // The handle offers no second pull while it creeps back.
    tick(1);
    EXPECT_EQ(lever(c.child).currentFrame(), 2);
    EXPECT_EQ(g->stage().find(path + "/hit"), nullptr);

    tick(kReturn - 2);
    EXPECT_EQ(lever(c.child).currentFrame(), kReturn);
    EXPECT_EQ(key(c.key), 1);
    tick(1);
    EXPECT_EQ(lever(c.child).currentFrame(), 1);
    EXPECT_FALSE(lever(c.child).playing());
    EXPECT_EQ(key(c.key), 0);

    // Home again, the handle takes the next pull, and one click is one pull.
    g->root().status.info = "";
    g->run("click " + path + "/hit\n");
    EXPECT_EQ(key(c.key), 1);
    EXPECT_EQ(collects(), 1);
    tick(kReturn);
    EXPECT_EQ(key(c.key), 0);
  }
}

TEST_F(Levers, BothDownTogetherOpenTheCaseOnArrival) {
  go("ag");
  g->run("click redLever/hit\n");
  tick(200);
  // Walking on only moves the lever out of sight; it keeps returning.
  go("ah");
  go("am");
  EXPECT_EQ(lever("redLever").currentFrame(), 201);
  EXPECT_EQ(lever("redLever").x(), shell::kLeverParked);
  g->run("click blueLever/hit\n");
  tick(200);
  go("al");
  EXPECT_EQ(caseFrame(), 2);
  EXPECT_EQ(key("redBlueUnlock"), 1);
  EXPECT_EQ(g->root().status.info, "");

  // Once open it stays open, whatever the levers do.
  tick(kReturn);
  go("ak");
  go("al");
  EXPECT_EQ(key("redLever"), 0);
  EXPECT_EQ(caseFrame(), 2);
}

TEST_F(Levers, TheCaseStaysShutUnlessBothAreStillDown) {
  // One lever alone: shut and silent.
  go("ag");
  g->run("click redLever/hit\n");
  go("al");
  EXPECT_EQ(caseFrame(), 1);
  EXPECT_EQ(g->root().status.info, "");

  // The red lever back up before the blue one is pulled.
  tick(kReturn);
  go("am");
  g->run("click blueLever/hit\n");
  go("al");
  EXPECT_EQ(caseFrame(), 1);
  EXPECT_TRUE(key("redBlueUnlock").undefined());
}

TEST_F(Levers, WithSoundOffAPullIsSilentButStillWorks) {
  go("ag");
  g->root().sound.musicPlaying = false;
  g->run("click redLever/hit\n");
  EXPECT_EQ(key("redLever"), 1);
  EXPECT_EQ(g->root().status.info, kPulled);
  EXPECT_EQ(collects(), 0);
  tick(1);
  EXPECT_EQ(lever("redLever").currentFrame(), 2);
}

TEST_F(Levers, KeysLeftDownWhenPlayStoppedDoNotCount) {
  // Quit at the case with both keys left at 1: the levers are made anew on
  // return, before the case reads them, so it stays shut.
  go("al");
  g->store().set("redLever", 1);
  g->store().set("blueLever", 1);
  g->store().set("po", "al");
  g->root().clip.gotoAndStop("menuz");
  g->run("down buttons/playBtn1\n");
  ASSERT_EQ(g->label(), "al");
  EXPECT_EQ(key("redLever"), 0);
  EXPECT_EQ(key("blueLever"), 0);
  EXPECT_EQ(caseFrame(), 1);
}

TEST_F(Levers, NeitherLeverCoversTheWayOn) {
  // The blue lever, pulled, stands just above the trapdoor's down arrow.
  go("am");
  g->run("click blueLever/hit\ntick 2\n");
  clips::DisplayObject* at = g->stage().hitTest(480, 500);
  ASSERT_NE(at, nullptr);
  EXPECT_EQ(at->path(), "leftArrowBtncopy2/btn1");
}

}  // namespace
