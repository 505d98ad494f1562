// The clip layer's rules, on small fixture clips.
#include <gtest/gtest.h>

#include <functional>

#include "ClipWorld.h"

using clips::Clip;

namespace {

// A root of three frames; "kid" lives on frames 2..3, "other" on frame 3 only.
const char* kTimeline = R"({"clips": [
  {"name": "Root", "class": "Hooked", "frames": 3, "labels": {"two": 2},
   "children": [
     {"name": "kid", "clip": "Kid", "frames": [2, 3]},
     {"name": "other", "clip": "Kid", "frame": 3}
   ]},
  {"name": "Kid", "class": "Hooked", "frames": 3,
   "children": [{"name": "inner", "clip": "Leaf", "frames": [1, 3]}]},
  {"name": "Leaf", "class": "Hooked", "frames": 1}
]})";

TEST(Timeline, ArrivalCreatesChildrenThenRunsParentThenChildren) {
  ClipWorld w(kTimeline);
  bool kidSeenByParent = false;
  // Without this stop the root would play on by itself. Most tests here park it on frame 1 and
  // then move it by hand.
  w.hooks[{"Root", 1}] = [](Clip& c) { c.stop(); };
  w.hooks[{"Root", 2}] = [&](Clip& c) { kidSeenByParent = c.child("kid") != nullptr; };
  w.stage->start("Root");
  // Drops the entries from the start, so the log holds just what the move caused.
  w.log.clear();
  w.root().gotoAndStop(2);
  EXPECT_TRUE(kidSeenByParent);
  // Entries read path:frame in the order the actions ran: parent, child, then the child's child.
  EXPECT_EQ(w.logText(), "root:2 kid:1 kid/inner:1");
}

TEST(Timeline, MoveInsideAnActionRunsTheTargetAtOnceAndDropsWhatTheFinalFrameLacks) {
  ClipWorld w(kTimeline);
  w.hooks[{"Root", 1}] = [](Clip& c) { c.stop(); };
  // Frame 3 sends the root back to frame 2 before its new "other" can run.
  w.hooks[{"Root", 3}] = [&](Clip& c) {
    c.gotoAndStop("two");
    w.log.push_back("after-move");
  };
  w.stage->start("Root");
  w.log.clear();
  w.root().gotoAndStop(3);
  // The inner move finishes completely, children included, before gotoAndStop returns, hence
  // after-move at the end. kid spans frames 2 and 3, so it stays and runs once; other was made for
  // frame 3 and is dropped before its action runs.
  EXPECT_EQ(w.logText(), "root:3 root:2 kid:1 kid/inner:1 after-move");
  EXPECT_EQ(w.root().currentFrame(), 2);
  EXPECT_EQ(w.root().child("other"), nullptr);
}

TEST(Timeline, ParentMovingANewChildDropsTheChildsFirstFrameAction) {
  ClipWorld w(kTimeline);
  w.hooks[{"Root", 1}] = [](Clip& c) { c.stop(); };
  // The root's action runs before the new kid's own, so kid is moved while its first-frame action
  // is still waiting. The log then shows kid:3 and no kid:1, while inner still gets its first
  // frame.
  w.hooks[{"Root", 2}] = [](Clip& c) { c.needClip("kid").gotoAndStop(3); };
  w.hooks[{"Kid", 3}] = [](Clip& c) { c.stop(); };
  w.stage->start("Root");
  w.log.clear();
  w.root().gotoAndStop(2);
  EXPECT_EQ(w.logText(), "root:2 kid:3 kid/inner:1");
}

TEST(Timeline, MoveToTheShownFrameOnlySetsPlaying) {
  ClipWorld w(kTimeline);
  int runs = 0;
  w.hooks[{"Root", 1}] = [&](Clip& c) {
    ++runs;
    c.gotoAndStop(1);  // must not call itself
  };
  w.stage->start("Root");
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(w.root().playing());
  // Playing flips from off to on, yet runs stays 1: the frame's action is not repeated.
  w.root().gotoAndPlay(1);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(w.root().playing());
}

TEST(Timeline, ChildrenPersistAcrossTheirSpan) {
  ClipWorld w(kTimeline);
  w.hooks[{"Root", 1}] = [](Clip& c) { c.stop(); };
  w.hooks[{"Kid", 1}] = [](Clip& c) { c.stop(); };
  w.stage->start("Root");
  w.root().gotoAndStop(2);
  // Held as the game holds a running object, so that it outlives its removal.
  auto kid = std::static_pointer_cast<Clip>(w.clip("kid").shared_from_this());
  kid->gotoAndStop(2);
  w.root().gotoAndStop(3);
  EXPECT_EQ(&w.clip("kid"), kid.get());
  EXPECT_EQ(kid->currentFrame(), 2);  // playhead kept
  w.root().gotoAndStop(1);
  EXPECT_EQ(w.root().child("kid"), nullptr);
  EXPECT_FALSE(kid->inTree());
}

TEST(Timeline, PlayingLoopsStepsAndStaysAtTheEnds) {
  ClipWorld w(kTimeline);
  w.stage->start("Root");
  w.log.clear();
  w.stage->tick();  // start-up's display frame shows the root's frame 1
  EXPECT_EQ(w.logText(), "");
  for (int i = 0; i < 3; ++i) w.stage->tick();
  // Root plays 1 -> 2 -> 3 -> 1; parents advance before children, a kid
  // created in a frame first advances in the next one, and the one-frame
  // leaf never re-enters its frame.
  EXPECT_EQ(w.logText(), "root:2 kid:1 kid/inner:1 root:3 other:1 other/inner:1 kid:2 root:1");
  w.root().gotoAndStop(3);
  w.root().nextFrame();
  EXPECT_EQ(w.root().currentFrame(), 3);
  w.root().gotoAndStop(1);
  w.root().prevFrame();
  EXPECT_EQ(w.root().currentFrame(), 1);
}

// A film of five frames that appears on the root's frame 2, by whatever moves
// the root there; "starter" stands on frame 1 from start-up.
const char* kBirths = R"({"clips": [
  {"name": "Root", "class": "Hooked", "frames": 2, "children": [
    {"name": "starter", "clip": "Film", "frame": 1},
    {"name": "go", "clip": "Box", "frame": 1},
    {"name": "film", "clip": "Film", "frame": 2}]},
  {"name": "Film", "frames": 5},
  {"name": "Box", "frames": 1, "children": [{"name": "btn", "button": "square"}]}]})";

struct Birth {
  const char* how;
  const char* film;
  // Creates the film and completes the display frame it was created in.
  std::function<void(ClipWorld&)> create;
};

TEST(Timeline, ANewClipShowsItsFrameOneForAWholeDisplayFrame) {
  const Birth births[] = {
      {"at start-up", "starter", [](ClipWorld& w) { w.stage->tick(); }},
      {"by a click", "film",
       [](ClipWorld& w) {
         w.stage->tick();
         w.clip("go").need("btn").on(clips::Pointer::Click, "b", [&w] { w.root().gotoAndStop(2); });
         w.clickAt(5, 5);  // input of the next display frame
         w.stage->tick();
       }},
      {"by a frame action", "film",
       [](ClipWorld& w) {
         w.stage->tick();
         w.root().play();
         w.stage->tick();  // the root arrives at frame 2 as it plays
       }},
      {"by a timer", "film",
       [](ClipWorld& w) {
         w.stage->tick();
         w.stage->setTimeout(w.root(), 1, [&w] { w.root().gotoAndStop(2); });
         w.stage->tick();
       }},
  };
  for (const Birth& b : births) {
    ClipWorld w(kBirths);
    w.hooks[{"Root", 1}] = [](Clip& c) { c.stop(); };
    w.hooks[{"Root", 2}] = [](Clip& c) { c.stop(); };
    w.stage->start("Root");
    b.create(w);
    ASSERT_NE(w.root().child(b.film), nullptr) << b.how;
    EXPECT_EQ(w.clip(b.film).currentFrame(), 1) << b.how << ": drawn at frame 1 once";
    w.stage->tick();
    EXPECT_EQ(w.clip(b.film).currentFrame(), 2) << b.how;
    w.stage->tick();
    EXPECT_EQ(w.clip(b.film).currentFrame(), 3) << b.how;
  }
}

TEST(Timeline, UnknownLabelIsLoudInTestsAndTracedInPlay) {
  {
    ClipWorld w(kTimeline, /*strict=*/true);
    w.stage->start("Root");
    EXPECT_THROW(w.root().gotoAndStop("nowhere"), clips::ContentFault);
  }
  ClipWorld w(kTimeline, /*strict=*/false);
  w.stage->start("Root");
  w.root().gotoAndStop("nowhere");
  // An assertion that stops the test, because the next line reads the first entry.
  ASSERT_EQ(w.trace.lines().size(), 1u);
  EXPECT_NE(w.trace.lines()[0].find("nowhere"), std::string::npos);
}

TEST(Timeline, KeysTweenLinearlyUntilCodeTakesOver) {
  ClipWorld w(R"({"name": "Root", "frames": 5, "children": [
    {"name": "a", "art": "square", "x": 0, "keys": [{"frame": 5, "x": 100, "alpha": 0}]}]})");
  w.stage->start("Root");
  for (int i = 0; i < 3; ++i) w.stage->tick();  // frame 1 for start-up's display frame, then 2, 3
  auto* a = w.root().child("a");
  EXPECT_DOUBLE_EQ(a->x(), 50);
  EXPECT_DOUBLE_EQ(a->alpha(), 0.5);
  a->setX(7);
  w.stage->tick();
  EXPECT_DOUBLE_EQ(a->x(), 7);
}

// Pointer input: a ring over a square; the ring's hole shows the square.
const char* kPointer = R"({"clips": [
  {"name": "Root", "frames": 1, "children": [
    {"name": "under", "clip": "Box", "x": 10, "y": 10},
    {"name": "ring", "clip": "Ring", "x": 0, "y": 0}
  ]},
  {"name": "Box", "frames": 1, "children": [{"name": "btn", "button": "square", "scale": 2}]},
  {"name": "Ring", "frames": 1, "children": [{"name": "btn", "button": "ring"}]}
]})";

TEST(Pointer, HitTestFollowsTheDrawnShapeAndBubbles) {
  ClipWorld w(kPointer);
  w.stage->start("Root");
  std::vector<std::string> got;
  w.clip("ring").need("btn").on(clips::Pointer::Click, "b", [&] { got.push_back("ring/btn"); });
  w.clip("ring").on(clips::Pointer::Click, "c", [&] { got.push_back("ring"); });
  w.clip("under").need("btn").on(clips::Pointer::Click, "b", [&] { got.push_back("under/btn"); });
  w.clickAt(3, 20);   // on the ring's band
  w.clickAt(20, 20);  // in the hole: the box beneath
  w.clickAt(45, 45);  // the box alone
  w.clickAt(100, 100);
  // The first click reaches the ring's button and then bubbles to the ring clip. The next two each
  // reach the box's button, and the last hits nothing.
  EXPECT_EQ(got, (std::vector<std::string>{"ring/btn", "ring", "under/btn", "under/btn"}));
  got.clear();
  w.clip("ring").setVisible(false);
  w.clickAt(3, 20);
  EXPECT_TRUE(got.empty());  // invisible: no input, and nothing of the box there
}

TEST(Pointer, HandlersAreWiredOnceAndClickNeedsDownAndUpOnOneObject) {
  ClipWorld w(kPointer);
  w.stage->start("Root");
  int clicks = 0, downs = 0;
  auto& btn = w.clip("under").need("btn");
  // The same name is used three times for one event, so it counts as one handler and a click is
  // counted once. Frame actions can therefore wire their buttons again on each arrival.
  for (int i = 0; i < 3; ++i) btn.on(clips::Pointer::Click, "b33BP", [&] { ++clicks; });
  btn.on(clips::Pointer::Down, "down", [&] { ++downs; });
  w.clickAt(45, 45);
  EXPECT_EQ(clicks, 1);
  w.stage->pointerDown(45, 45);
  w.stage->pointerUp(200, 200);  // released elsewhere
  EXPECT_EQ(clicks, 1);
  // One press from clickAt and one from pointerDown. It shows that the second press did land, so
  // the click is missing because of the release elsewhere.
  EXPECT_EQ(downs, 2);
}

TEST(Pointer, AClipRemovedByItsOwnHandlerFinishesTheHandler) {
  ClipWorld w(R"({"clips": [
    {"name": "Root", "class": "Hooked", "frames": 2, "children": [{"name": "door", "clip": "Box", "frame": 1}]},
    {"name": "Box", "frames": 1, "children": [{"name": "btn", "button": "square"}]}]})");
  w.hooks[{"Root", 1}] = [](Clip& c) { c.stop(); };
  w.stage->start("Root");
  Clip& door = w.clip("door");
  std::string seen;
  door.need("btn").on(clips::Pointer::Click, "b", [&] {
    w.root().gotoAndStop(2);
    // door is gone from the tree by now, but the clip and this running handler must both stay
    // alive until the handler returns.
    seen = door.name() + (door.inTree() ? " in" : " out");
  });
  w.clickAt(5, 5);
  EXPECT_EQ(seen, "door out");
}

TEST(Timers, FireOnGameTimeAndNotAfterTheirClipLeaves) {
  ClipWorld w(kTimeline);
  w.hooks[{"Root", 1}] = [](Clip& c) { c.stop(); };
  w.stage->start("Root");
  w.root().gotoAndStop(2);
  int fired = 0;
  // 500 ms at 32 frames a second is 500 * 32 / 1000 = 16 ticks, so 15 ticks must not fire it. The
  // second timer would be due at tick 32.
  w.stage->setTimeout(w.clip("kid"), 500, [&] { ++fired; });  // 16 frames at 32 fps
  w.stage->setTimeout(w.clip("kid"), 1000, [&] { fired += 10; });
  for (int i = 0; i < 15; ++i) w.stage->tick();
  EXPECT_EQ(fired, 0);
  w.root().stop();
  w.stage->tick();
  EXPECT_EQ(fired, 1);
  w.root().gotoAndStop(1);  // kid leaves the tree
  // With the 16 ticks before, this makes 56, well past 32. Had the second timer outlived kid,
  // fired would be 11.
  for (int i = 0; i < 40; ++i) w.stage->tick();
  EXPECT_EQ(fired, 1);
}

TEST(TextFields, EditingKeepsCharactersWhole) {
  ClipWorld w(R"({"name": "Root", "frames": 1, "children": [
    {"name": "notes", "text": {"text": "", "input": true, "width": 200, "height": 100}}]})");
  w.stage->start("Root");
  auto& f = w.root().needText("notes");
  w.stage->pointerDown(10, 10);
  w.stage->pointerUp(10, 10);
  ASSERT_EQ(w.stage->focus(), &f);
  w.stage->textInput("café");
  // The é takes two bytes in UTF-8, and Backspace must remove both; taking one would leave a
  // broken character before the line break.
  w.stage->key(clips::KeyName::Backspace);
  w.stage->key(clips::KeyName::Enter);
  w.stage->textInput("ok");
  EXPECT_EQ(f.text(), "caf\nok");
  // Home and End work on the current line, so the selection is "ok" and not the whole text. Left
  // then drops the selection; if it stayed, the paste would replace "ok" with itself instead of
  // giving "okok".
  w.stage->key(clips::KeyName::Home);
  w.stage->key(clips::KeyName::End, /*shift=*/true);
  w.stage->key(clips::KeyName::Copy);
  w.stage->key(clips::KeyName::Left);
  w.stage->key(clips::KeyName::Paste);
  w.stage->key(clips::KeyName::Tab);  // never moves focus or types
  EXPECT_EQ(f.text(), "caf\nokok");
  EXPECT_EQ(w.stage->focus(), &f);
}

}  // namespace
