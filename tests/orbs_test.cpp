// The 200 orbs, the orb total, the orb bar with its holder and the read-out,
// on the real library.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "GameWorld.h"
#include "orbs/Orbs.h"

namespace {

using clips::DisplayObject;
using clips::Pointer;

// Where an orb clip stands: a location frame of the root or a view of zooms.
struct Place {
  // True when the holder is zooms, so the orb's path needs the zooms/ prefix that show() adds.
  bool inView = false;
  std::string label;
};

// Reads the library's definitions, not the running stage, so no frame has to be shown first. A
// multimap keeps a clip that is placed twice as two entries, which the placement test then sees as
// a count other than 1.
std::multimap<std::string, Place> orbPlaces(const clips::Library& lib) {
  std::multimap<std::string, Place> out;
  for (const char* holder : {"GameRoot", "zooms"}) {
    const clips::ClipDef* def = lib.clip(holder);
    for (const clips::ChildSpan& span : def->children) {
      // rfind with position 0 matches only at the very start of the name, so this is a starts-with
      // test.
      if (span.kind != clips::ChildKind::Clip || span.ref.rfind("orbMccopy", 0) != 0) continue;
      const std::string* label = def->labelOf(span.from);
      EXPECT_EQ(span.from, span.to) << span.ref << " spans several frames";
      // A frame without a label still yields an entry, under "?", so the counts stay true.
      out.emplace(span.ref, Place{std::string(holder) == "zooms", label ? *label : "?"});
    }
  }
  return out;
}

// Throws on an unknown clip instead of reading through the end iterator; gtest reports the
// exception as a failure of the running test.
Place placeOf(GameWorld& g, const std::string& clip) {
  auto places = orbPlaces(g.stage().library());
  auto it = places.find(clip);
  if (it == places.end()) throw std::runtime_error(clip + " is not placed");
  return it->second;
}

// Shows the place and returns the orb clip's path there.
std::string show(GameWorld& g, const std::string& clip, const Place& p) {
  // Closes the view left by an earlier orb first; otherwise it would still be open when the next
  // orb stands on a location.
  g.root().child("zooms").gotoAndStop(1);
  if (!p.inView) {
    g.root().clip.gotoAndStop(p.label);
    return clip;
  }
  // A Place records only the view's label, not the location it is opened from, so all views are
  // shown over "a".
  g.root().clip.gotoAndStop("a");
  g.root().child("zooms").gotoAndStop(p.label);
  return "zooms/" + clip;
}

std::string show(GameWorld& g, const std::string& clip) { return show(g, clip, placeOf(g, clip)); }

// The path must lead to an existing clip: the cast is unchecked and the result is used at once.
int orbFrame(GameWorld& g, const std::string& path) {
  return static_cast<clips::Clip*>(g.stage().find(path))->currentFrame();
}

TEST(OrbKeys, EachClipStoresItsOwnKeyWhenCollected) {
  struct Case {
    int clip;
    const char* key;
  };
  // Clip and key numbers do not always agree: clip 1 stores orb2, clip 5 stores orb1, and 37 and
  // 38 are swapped, while 3, 6 and 200 keep their own number.
  const Case cases[] = {{1, "orb2"},  {2, "orb4"},   {3, "orb3"},   {4, "orb5"},   {5, "orb1"},    {6, "orb6"},
                        {36, "orb36"}, {37, "orb38"}, {38, "orb37"}, {39, "orb39"}, {200, "orb200"}};
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  // The jar has to be owned before the loop, or each click would be refused and store nothing.
  g.store().set("itm19", 1);
  for (const Case& c : cases) {
    std::string clip = orbs::orbClipName(c.clip);
    std::string path = show(g, clip);
    // The get command prints a string in quotes with a line end, so clip 1 answers "orb2"
    // including its quotes.
    EXPECT_EQ(g.run("get " + path + ".itemUse\n"), std::string("\"") + c.key + "\"\n") << clip;
    EXPECT_TRUE(g.store().get(c.key).undefined()) << clip;
    g.run("click " + path + "/orb\n");
    EXPECT_EQ(g.store().get(c.key), 2) << clip;
  }
  // The keys are a one-to-one match with the clips.
  std::set<std::string> keys;
  // The set drops repeats: if two of the 200 clips shared a key, its size would be 199. The loop
  // after it proves that the names are exactly orb1 to orb200.
  for (int n = 1; n <= orbs::kOrbClips; ++n) keys.insert(orbs::orbKeyOf(n));
  EXPECT_EQ(keys.size(), 200u);
  for (int n = 1; n <= 200; ++n) EXPECT_TRUE(keys.count("orb" + std::to_string(n))) << n;
}

TEST(OrbCollect, NeedsTheJarThenCountsOnceAndStaysCollected) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  const std::string clip = orbs::orbClipName(7);
  const Place place = placeOf(g, clip);
  std::string path = show(g, clip, place);
  // Reading the sounds also empties the list, so the later checks see only what came after this
  // point.
  g.run("sounds\n");

  // A copy of the whole store, so that a refused click is caught writing any key at all, not just
  // the orb's own.
  auto before = g.store().data();
  g.run("click " + path + "/orb\n");
  EXPECT_EQ(g.root().status.info, "You need something to hold orbs.");
  EXPECT_EQ(g.store().data(), before);
  EXPECT_EQ(orbFrame(g, path), 1);
  EXPECT_EQ(g.run("sounds\n"), "");

  // The jar counts once taken, in hand or not; the orb sound plays with the
  // music off too.
  g.store().set("itm19", 1);
  g.root().sound.musicPlaying = false;
  g.run("click " + path + "/orb\n");
  EXPECT_EQ(g.root().status.info, "You collected an orb.");
  EXPECT_EQ(g.store().get(orbs::orbKeyOf(7)), 2);
  EXPECT_EQ(g.store().get("orbCount"), 1);
  EXPECT_EQ(orbFrame(g, path), 2);
  EXPECT_EQ(g.run("sounds\n"), "{\"event\": \"play\", \"sound\": \"SoundIdP\", \"loops\": 1}\n");

  // The spent look offers nothing to click: a second click at the same spot
  // adds nothing.
  EXPECT_EQ(g.stage().find(path + "/orb"), nullptr);
  auto* spent = g.stage().find(path);
  double cx = 0, cy = 0;
  // Maps the clip's local point (20, 20) to stage coordinates, because the orb child that a click
  // by path would name is gone by now.
  spent->worldMatrix().apply(20, 20, cx, cy);
  g.run("click-at " + std::to_string(cx) + " " + std::to_string(cy) + "\n");
  EXPECT_EQ(g.store().get("orbCount"), 1);

  // Shown again, it rests collected at once, silently.
  g.root().status.info = "";
  // The root has to leave the orb's location for the clip to be built again. "k" serves unless the
  // orb stands there itself, and then "l" does.
  g.root().clip.gotoAndStop(place.label == "k" ? "l" : "k");
  path = show(g, clip, place);
  EXPECT_EQ(orbFrame(g, path), 2);
  EXPECT_EQ(g.run("sounds\n"), "");
  EXPECT_EQ(g.store().get("orbCount"), 1);
}

TEST(OrbCollect, EveryOrbCanBeFoundAndClickedForTwoHundred) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.store().set("itm19", 1);
  for (auto& [clip, place] : orbPlaces(g.stage().library())) {
    std::string path = show(g, clip, place);
    g.run("click " + path + "/orb\n");
  }
  // The total and the single keys are both checked: the total alone could hide a key written
  // wrongly, and the keys alone would not show an orb counted twice.
  EXPECT_EQ(g.store().get("orbCount"), 200);
  for (int n = 1; n <= 200; ++n) EXPECT_EQ(g.store().get("orb" + std::to_string(n)), 2) << n;
}

TEST(OrbBar, HiddenUntilTheJarIsTaken) {
  {
    TempDir dir;
    GameWorld g(dir.path);
    g.playToRun();
    EXPECT_EQ(g.run("get obar.visible\nget obar/orbBar/obar.width\n"), "false\n0\n");
  }
  TempDir dir;
  // The save has to be in the directory before the GameWorld is built on it. Its 3 orbs give a bar
  // width of 1.5, half a unit for each orb.
  dir.write("saveData.json", R"({"po": "k", "itm19": 1, "orbCount": 3, "hand": "empty"})");
  GameWorld g(dir.path);
  g.run("tick 130\ndown buttons/playBtn1\n");  // a saved game skips the intro
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.run("get obar.visible\nget obar/orbBar/obar.width\n"), "true\n1.5\n");
}

TEST(OrbBar, WidthFollowsTheTotalWithinOneLoop) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.run("tick 1\n");  // the bar, new with the room, rests on frame 1 through the press's frame
  // Only the first element spells out std::pair; the type of the list is deduced from it and the
  // others convert. The totals go down as well as up, so a bar that could only grow would fail.
  // Each width is half the total, for example 137 gives 68.5.
  for (auto [total, width] : {std::pair{25, 12.5}, {1, 0.5}, {200, 100.0}, {0, 0.0}, {137, 68.5}}) {
    g.store().set("orbCount", total);
    g.run("tick 32\n");
    EXPECT_DOUBLE_EQ(g.stage().find("obar/orbBar/obar")->width(), width) << total;
  }
  // With no total in the store the bar keeps what it shows.
  g.store().set("orbCount", clips::Value());
  // Twice the wait used for each total above, so a bar that reacted to the missing value would
  // have had time to change. 68.5 is left from the last total, 137.
  g.run("tick 64\n");
  EXPECT_DOUBLE_EQ(g.stage().find("obar/orbBar/obar")->width(), 68.5);
}

TEST(OrbReadout, ReportsTheExactTotal) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  // The read-out answers without the jar too, and with no orbCount stored by the test it says 0.
  EXPECT_EQ(g.run("click text2copy4/btn1\nget info\n"), "\"You have 0 orbs\"\n");
  g.store().set("itm19", 1);
  std::string path = show(g, orbs::orbClipName(12));
  g.run("click " + path + "/orb\nclick text2copy4/btn1\n");
  EXPECT_EQ(g.root().status.info, "You have 1 orbs");
  g.store().set("orbCount", 160);
  g.run("click text2copy4/btn1\n");
  EXPECT_EQ(g.root().status.info, "You have 160 orbs");
}

// Locations "a" to "ac" and the views opened there.
bool inFirstFourAreas(const Place& p) {
  // Views are listed by name because a view's label does not tell which location opens it.
  static const std::set<std::string> views = {"toilet", "toilet0", "drain",  "box1",   "dryer",
                                              "dryer2", "chest1",  "safe",   "drawer1", "shop",
                                              "candles", "match",  "diskPuzzle", "dialPuzzle", "scale",
                                              "door1",  "door4",   "door14"};
  if (p.inView) return views.count(p.label) > 0;
  const std::string& l = p.label;
  // Takes every one-letter label plus three two-letter ones, so "z" and "ac" count and "ad" does
  // not.
  return l.size() == 1 || l == "aa" || l == "ab" || l == "ac";
}

TEST(OrbPlaces, EachKeyStandsInExactlyOnePlaceMostBeforeTheChapel) {
  TempDir dir;
  GameWorld g(dir.path);
  auto places = orbPlaces(g.stage().library());
  int early = 0;
  for (int n = 1; n <= orbs::kOrbClips; ++n) {
    std::string clip = orbs::orbClipName(n);
    // Fatal on purpose: the next line reads through the iterator that find() returns, which is
    // valid only if the clip has an entry.
    ASSERT_EQ(places.count(clip), 1u) << clip;
    const Place& p = places.find(clip)->second;
    EXPECT_NE(p.label, "book") << clip << ": the book opens anywhere";
    // The bool adds 1 or 0, so early ends as the number of orbs in the first areas; at least half
    // of the 200 must be there.
    early += inFirstFourAreas(p);
  }
  EXPECT_EQ(places.size(), 200u);
  EXPECT_GE(early, 100);
}

struct Box {
  double x0, y0, x1, y1;
  // The comparisons are strict, so boxes that only share an edge do not meet: a core ending at x =
  // 440 is clear of the arrow box that starts at 440.
  bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Arrows, the play bar, the top bar, the status banner, the orb bar and the
// read-out.
const Box kKeepClear[] = {{440, 66, 520, 146}, {440, 474, 520, 554}, {8, 262, 88, 342}, {872, 262, 952, 342},
                          {0, 556, 960, 640},  {0, 0, 290, 60},      {260, 0, 700, 70}, {700, 0, 960, 56}};
// Kept apart from the list above because it is tested only for orbs that stand in a view.
const Box kBackButton{880, 476, 944, 540};

// Climbs from the object that was hit to the root, since a handler on a holding clip counts as
// well as one on the object itself. Null, meaning nothing was hit, gives false.
bool takesPointer(DisplayObject* o) {
  for (; o; o = o->parent()) {
    // The walk stops here before the handlers of bg or of anything above it are read, so an orb
    // may lie on the backdrop.
    if (o->name() == "bg" && o->parent() && o->parent()->name() == "zooms") return false;  // the view's backdrop
    for (Pointer k : {Pointer::Click, Pointer::Down})
      if (!o->handlers(k).empty()) return true;
  }
  return false;
}

TEST(OrbPlaces, NoOrbCoversAnotherClickableThingOrAKeepClearSpot) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  constexpr double kCore = 17;  // the sphere and the part of its halo that takes the pointer
  for (auto& [clip, place] : orbPlaces(g.stage().library())) {
    std::string path = show(g, clip, place);
    DisplayObject* orb = g.stage().find(path + "/orb");
    ASSERT_NE(orb, nullptr) << path;
    double cx = 0, cy = 0;
    // (20, 20) is taken as the orb's centre in its own coordinates; the matrix turns it into the
    // stage coordinates that the boxes and hitTest use.
    orb->worldMatrix().apply(20, 20, cx, cy);
    std::string where = clip + " at " + place.label;
    Box core{cx - kCore, cy - kCore, cx + kCore, cy + kCore};
    for (const Box& b : kKeepClear) EXPECT_FALSE(core.meets(b)) << where << " (" << cx << ", " << cy << ")";
    if (place.inView) EXPECT_FALSE(core.meets(kBackButton)) << where;
    EXPECT_EQ(g.stage().hitTest(cx, cy), orb) << where << " is covered";
    // Hidden for the scan, because hitTest would otherwise keep returning the orb instead of what
    // lies beneath it.
    orb->setVisible(false);
    for (double dx = -kCore; dx <= kCore; dx += 4)
      for (double dy = -kCore; dy <= kCore; dy += 4) {
        // Keeps the samples inside the circle: (-13, -9) gives 250, under 289, and is tested;
        // (-13, -13) gives 338 and is skipped.
        if (dx * dx + dy * dy > kCore * kCore) continue;
        DisplayObject* under = g.stage().hitTest(cx + dx, cy + dy);
        EXPECT_FALSE(takesPointer(under)) << where << " lies over " << (under ? under->path() : "") << " at ("
                                          << cx + dx << ", " << cy + dy << ")";
      }
    orb->setVisible(true);
  }
}

}  // namespace
