// The places that take the held item, the chemical chain, the glass case of
// the two levers, and where they all stand, on the real library.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "InPlay.h"

namespace {

// Searched for as a fragment of the printed sound events, so other sounds in the same output do
// not disturb the check.
const std::string kCollect = "\"sound\": \"SoundIdCollect\"";

// One row for each place that takes a held item. The tests run the same steps over all rows, and
// the fields say where the outcomes differ.
struct PlaceCase {
  const char* clip;
  const char* location;
  const char* view;  // null: the place stands on the location itself
  // Becomes 2 on success, and the place reads it when it is built to choose its look. Mostly it is
  // the item's own key; the sink has its own, drain2, because the item that opens it is kept.
  const char* doneKey;
  const char* item;
  // True when success empties the slot and the hand; false when the item stays held.
  bool usedUp;
  bool sound;
  const char* success;
  const char* hint;
  int stopFrame;  // 0: steps to frame 2
};

// The messages are compared exactly, including the blank at the end of most hints and the one at
// the start of the last.
const PlaceCase kPlaces[] = {
    {"ghostKill", "ah", nullptr, "itm24", "itm24", true, true, "You used the sacred dagger on the evil spirit!",
     "An evil spirit, how can you destroy it? ", 0},
    {"iceCrystal", "an", nullptr, "itm29", "itm29", true, true, "You used the magic wand on the giant ice wall!",
     "How strange! A giant ice wall. ", 40},
    {"keyFind", "p", nullptr, "itm26", "itm26", true, true, "You poured the chemical onto the page.",
     "There's something strange about this. ", 0},
    {"lightKillEye", "w", nullptr, "itm23", "itm23", true, true, "You used the bow on the strange eye.",
     "A strange eye, try to get rid of it. ", 107},
    {"removepanel2", "l", nullptr, "itm25", "itm25", true, true, "You used the sharp metal to pry off the cover.",
     "This cover is somewhat loose. ", 0},
    {"sink", "b", "drain", "drain2", "itm6", false, false, "You unscrewed the drain cover...",
     "The drain cover won't budge. ", 0},
    {"starFloor", "av", nullptr, "itm21", "itm21", true, true, "You placed Pandora's box!",
     "Oh no! Find a way to destroy the wraith! ", 79},
    {"toiletMc", "b", "toilet", "itm8", "itm8", true, true, "You used the plunger to unclog the toilet.",
     "The toilet is clogged, find a way to unclog it! ", 0},
    {"unlockPuzzle", "ac", nullptr, "itm22", "itm22", true, true, "You placed the amulet into the slot.",
     " There's a round slot in the wooden panel.", 0},
};

class Places : public InPlay {
 protected:
  // The base class has already brought the game into play by now; this drops the sounds made on
  // the way, so a test begins with an empty list.
  Places() { sounds(); }

  // Gives each table row a fresh game, so keys, slots and the held item from the row before cannot
  // leak into it.
  void start() {
    newGame();
    sounds();
  }

  std::string path(const PlaceCase& p) const { return p.view ? std::string("zooms/") + p.clip : p.clip; }

  // Sets the location and then the view. Without a view zooms goes to frame 1, which closes one
  // left open by an earlier call.
  void show(const char* location, const char* view = nullptr) {
    g->root().clip.gotoAndStop(location);
    if (view)
      zooms().gotoAndStop(view);
    else
      zooms().gotoAndStop(1);
  }
  void show(const PlaceCase& p) { show(p.location, p.view); }

  // Leaves play, so that the location, its views and the backpack are all
  // built anew on return, as after a relaunch.
  void rebuild(const char* location, const char* view = nullptr) {
    g->root().clip.gotoAndStop("menuz");
    show(location, view);
  }

  // Hides the base class's hold and takes the slot before the hover text, since most callers give
  // only the item. The call has to be qualified to reach the base version.
  void hold(const std::string& id, int slot = 1, const std::string& hover = "Something") {
    InPlay::hold(id, hover, slot);
  }

  static std::string slotKey(int n) { return "slot" + std::to_string(n); }
  static std::string box(int n) { return "backpack/" + slotKey(n) + "/itemBox"; }
  // Gives null both for a path that leads nowhere and for an object that is not a clip.
  clips::Clip* clipAt(const std::string& p) { return dynamic_cast<clips::Clip*>(g->stage().find(p)); }
  int frameOf(const std::string& p) {
    // A missing clip reads as frame -1, which equals no real frame, so a comparison fails cleanly
    // instead of crashing.
    auto* c = clipAt(p);
    return c ? c->currentFrame() : -1;
  }
  bool has(const std::string& p) { return g->stage().find(p) != nullptr; }
  // On screen: there, and neither it nor any clip holding it hidden.
  bool shown(const std::string& p) {
    // For a missing path the loop does not run at all, and the has() below then makes the answer
    // false.
    for (const clips::DisplayObject* o = g->stage().find(p); o; o = o->parent())
      if (!o->visible()) return false;
    return has(p);
  }
  // The sounds started since the last look; stops are not counted.
  std::string sounds() { return g->soundsStarted(); }
};

TEST_F(Places, EachRefusesWithItsHintAndTakesItsItemOnce) {
  for (const PlaceCase& p : kPlaces) {
    SCOPED_TRACE(p.clip);
    start();
    const std::string place = path(p);
    show(p);
    ASSERT_EQ(frameOf(place), 1);
    EXPECT_FALSE(clipAt(place)->playing());
    EXPECT_EQ(g->run("get " + place + ".itemUse\n"), std::string("\"") + p.doneKey + "\"\n");

    // Nothing held, then the wrong item: only the hint.
    auto before = g->store().data();
    g->run("click " + place + "/hit\n");
    EXPECT_EQ(info(), p.hint);
    EXPECT_EQ(g->store().data(), before);
    // itm30 opens none of the places in the table. Holding it writes to the store itself, so the
    // snapshot has to be taken again before the click.
    hold("itm30", 2);
    before = g->store().data();
    g->run("click " + place + "/hit\n");
    EXPECT_EQ(info(), p.hint);
    EXPECT_EQ(g->store().data(), before);
    EXPECT_EQ(frameOf(place), 1);
    EXPECT_EQ(sounds(), "");

    // The right item (the page wants the bottle full).
    if (std::string(p.clip) == "keyFind") g->store().set("chemical", 1);
    // The right item goes into slot 1 while itm30 stays in slot 2, so the checks below look at
    // slot 1 alone.
    hold(p.item, 1);
    g->run("click " + place + "/hit\n");
    EXPECT_EQ(info(), p.success);
    EXPECT_EQ(key(p.doneKey), 2);
    EXPECT_EQ(sounds().find(kCollect) != std::string::npos, p.sound);
    if (p.usedUp) {
      // A used-up item has to disappear from four records together: its slot, the hand, the number
      // of the slot in use and the picture in the backpack box.
      EXPECT_EQ(key("slot1"), "empty");
      EXPECT_EQ(key("hand"), "empty");
      EXPECT_EQ(key("slotU"), 0);
      EXPECT_EQ(frameOf(box(1)), 1);
    } else {
      EXPECT_EQ(key("slot1"), p.item);
      EXPECT_EQ(key("hand"), p.item);
      // Frame 2 of bord marks the slot whose item is in hand, so the kept item must still be shown
      // as held.
      EXPECT_EQ(frameOf(box(1) + "/bord"), 2);
    }
    if (p.stopFrame) {
      // Runs 20 ticks past the stop frame, 60 for the ice wall's 40, so an animation that failed
      // to stop there would be seen on another frame.
      g->run("tick " + std::to_string(p.stopFrame + 20) + "\n");
      EXPECT_EQ(frameOf(place), p.stopFrame);
      EXPECT_EQ(g->labelOf(place), "end");
    } else {
      EXPECT_EQ(frameOf(place), 2);
    }
    EXPECT_FALSE(clipAt(place)->playing());
    EXPECT_FALSE(has(place + "/hit"));

    // The done look on every later showing, at once and silent.
    g->root().status.info = "";
    // The clip is built anew here, so its done look can come only from the key in the store, not
    // from the frame it was left on.
    rebuild(p.location, p.view);
    EXPECT_EQ(frameOf(place), p.stopFrame ? p.stopFrame : 2);
    EXPECT_FALSE(has(place + "/hit"));
    EXPECT_EQ(info(), "");
    // Only the collect sound is ruled out, because returning into play may start other sounds.
    EXPECT_EQ(sounds().find(kCollect), std::string::npos);
  }
}

TEST_F(Places, ASuccessWithoutSoundStillTakesItsDoneStep) {
  show("b", "toilet");
  hold("itm8");
  // With the music off the success makes no sound, unlike the orb sound, which still plays. The
  // key, the slot, the message and the frame must change all the same.
  g->root().sound.musicPlaying = false;
  g->run("click zooms/toiletMc/hit\n");
  EXPECT_EQ(key("itm8"), 2);
  EXPECT_EQ(key("slot1"), "empty");
  EXPECT_EQ(info(), "You used the plunger to unclog the toilet.");
  EXPECT_EQ(frameOf("zooms/toiletMc"), 2);
  EXPECT_EQ(sounds(), "");
}

TEST_F(Places, TheScrewdriverStaysReadyForTheNextUse) {
  show("b", "drain");
  // Slot 3 rather than the default 1, so that the check of slotU below proves it holds the real
  // slot number.
  hold("itm6", 3, "Screwdriver");
  g->run("click zooms/sink/hit\n");
  EXPECT_EQ(key("drain2"), 2);
  // The item's own key stays at 1, still owned; the finished work is recorded in drain2 instead.
  EXPECT_EQ(key("itm6"), 1);
  EXPECT_EQ(key("slotU"), 3);
  EXPECT_EQ(key("handN"), "Screwdriver");
  // Still held: pressing its slot puts it back.
  g->run("down " + box(3) + "\n");
  EXPECT_EQ(key("hand"), "empty");
  EXPECT_EQ(key("slot3"), "itm6");
}

TEST_F(Places, AnAnimationLeftHalfwayShowsItsEndOnReturn) {
  for (const PlaceCase& p : kPlaces) {
    // Leaves the ice wall, the eye and the star floor. All three stand directly on a location, so
    // the clip name alone is their full path.
    if (!p.stopFrame) continue;
    SCOPED_TRACE(p.clip);
    start();
    show(p);
    hold(p.item);
    g->run("click " + std::string(p.clip) + "/hit\n");
    // A second click before the animation starts must not answer with the
    // hint now that nothing is held.
    auto* hit = g->stage().find(std::string(p.clip) + "/hit");
    double x, y;
    // Takes the middle of the hit area in stage coordinates, so the second click lands by
    // position, as a player's double click would.
    hit->worldMatrix().apply(hit->localBounds().w / 2, hit->localBounds().h / 2, x, y);
    g->run("click-at " + std::to_string(int(x)) + " " + std::to_string(int(y)) + "\n");
    EXPECT_EQ(info(), p.success);
    g->run("tick 5\n");
    // Makes sure that the animation really is halfway; without this the return below would prove
    // nothing.
    EXPECT_GT(frameOf(p.clip), 1);
    EXPECT_LT(frameOf(p.clip), p.stopFrame);
    // Going to another location and back builds the clip again. It must then rest on its end
    // rather than play on or start over.
    show("k");
    show(p);
    EXPECT_EQ(g->labelOf(p.clip), "end");
    EXPECT_FALSE(clipAt(p.clip)->playing());
  }
}

TEST_F(Places, DoneLooksHoldTheirRewardsAndTheWayOn) {
  struct Reward {
    const char* doneKey;
    const char* location;
    const char* view;
    const char* pickup;
  };
  for (const Reward& r : {Reward{"itm8", "b", "toilet", "zooms/toiletMc/Item_25/itm"},
                          Reward{"drain2", "b", "drain", "zooms/sink/Item_1/itm"},
                          Reward{"itm25", "l", nullptr, "removepanel2/Item_28/itm"},
                          Reward{"redBlueUnlock", "al", nullptr, "Symbol50_706/Item_20/itm"}}) {
    SCOPED_TRACE(r.pickup);
    start();
    // The glass case is marked open with 1, while the other keys here use 2. The std::string makes
    // this a comparison of text, not of pointers.
    g->store().set(r.doneKey, std::string(r.doneKey) == "redBlueUnlock" ? 1 : 2);
    show(r.location, r.view);
    // Uses shown() and not has(), because a pickup could be present and yet hidden, which a player
    // could not take.
    EXPECT_TRUE(shown(r.pickup));
  }
  for (const char* k : {"itm22", "itm24", "itm23", "itm29", "itm21"}) g->store().set(k, 2);
  // Each opened passage's arrow follows the location's way up.
  for (const auto& [location, place] : std::map<std::string, std::string>{
           {"w", "lightKillEye"}, {"ac", "unlockPuzzle"}, {"ah", "ghostKill"}, {"an", "iceCrystal"}}) {
    SCOPED_TRACE(place);
    show(location.c_str());
    // Copied before the click, because the click changes the location and upMove may then hold
    // that one's way up.
    std::string up = g->root().moves.upMove;
    g->run("click " + place + "/leftArrowBtncopy9/btn1\n");
    EXPECT_EQ(g->label(), up);
  }
  show("av");
  EXPECT_TRUE(has("starFloor/_btnPresss1copy10_742/btn1"));
}

TEST_F(Places, TheChemicalChain) {
  // The empty bottle, found and taken in hand.
  show("r");
  g->run("click Item_26/itm\n");
  ASSERT_EQ(key("slot1"), "itm26");
  g->run("down " + box(1) + "\n");
  ASSERT_EQ(key("hand"), "itm26");

  show("p");
  // This is the right item, but chemical is not set yet, so the page must answer with its hint and
  // leave the bottle in hand.
  g->run("click keyFind/hit\n");
  EXPECT_EQ(info(), "There's something strange about this. ");
  EXPECT_EQ(key("hand"), "itm26");
  EXPECT_EQ(frameOf("keyFind"), 1);

  // The barrel with nothing held, then with the empty bottle.
  show("s");
  // The bottle is in hand, so this press puts it back and the barrel is tried empty-handed. The
  // same press further down takes it up again.
  g->run("down " + box(1) + "\n");
  g->run("click fillBottle/hit\n");
  EXPECT_EQ(info(), "The barrel is full of some chemical. ");
  EXPECT_TRUE(key("chemical").undefined());
  EXPECT_EQ(frameOf("fillBottle"), 1);
  // Drops the sounds so far, so the collect sound looked for after the filling cannot be one left
  // from picking up the bottle.
  sounds();
  g->run("down " + box(1) + "\n");

  g->run("click fillBottle/hit\n");
  EXPECT_EQ(info(), "You filled the bottle with the chemical.");
  EXPECT_EQ(key("chemical"), 1);
  EXPECT_EQ(key("slot1Item"), "Bottle with chemical");
  // Filling changes the name in the slot and in the hand but not the id, which stays itm26 with
  // its key at 1. That is why the page can still ask for itm26 and tell a full bottle by the
  // chemical key.
  EXPECT_EQ(key("handN"), "Bottle with chemical");
  EXPECT_EQ(key("hand"), "itm26");
  EXPECT_EQ(key("slotU"), 1);
  EXPECT_EQ(key("itm26"), 1);
  // i26 is the item's picture inside the box, and its frame 2 is the filled bottle.
  EXPECT_EQ(frameOf(box(1) + "/i26"), 2);
  EXPECT_EQ(frameOf(box(1) + "/bord"), 2);
  EXPECT_NE(sounds().find(kCollect), std::string::npos);
  EXPECT_EQ(frameOf("fillBottle"), 2);

  // Shown again, the barrel is live until the page has the chemical.
  rebuild("s");
  // The barrel rested on frame 2 just after the filling, but built anew it is back on 1, because
  // itm26 is not yet 2.
  EXPECT_EQ(frameOf("fillBottle"), 1);
  EXPECT_EQ(frameOf(box(1) + "/i26"), 2);
  g->run("click fillBottle/hit\n");
  EXPECT_EQ(info(), "You already filled the bottle with the chemical.");
  EXPECT_EQ(sounds(), "");

  // Put back and moved, it keeps its new name.
  g->run("down " + box(1) + "\ndown " + box(1) + "\n");
  // The two presses before this put the bottle back and took it up again; pressing the empty slot
  // 5 now moves it there from slot 1.
  g->run("down " + box(5) + "\n");
  EXPECT_EQ(key("slot5"), "itm26");
  EXPECT_EQ(key("slot5Item"), "Bottle with chemical");
  EXPECT_EQ(frameOf(box(5) + "/i26"), 2);
  g->run("down " + box(5) + "\n");
  EXPECT_EQ(key("handN"), "Bottle with chemical");

  show("p");
  g->run("click keyFind/hit\n");
  EXPECT_EQ(info(), "You poured the chemical onto the page.");
  EXPECT_EQ(key("itm26"), 2);
  EXPECT_EQ(key("slot5"), "empty");
  EXPECT_EQ(key("hand"), "empty");
  EXPECT_EQ(frameOf("keyFind"), 2);

  // Pouring set itm26 to 2, and from then on the barrel is built on frame 2 without its hit area.
  rebuild("s");
  EXPECT_EQ(frameOf("fillBottle"), 2);
  EXPECT_FALSE(has("fillBottle/hit"));
  rebuild("r");
  EXPECT_FALSE(shown("Item_26/itm"));
}

TEST_F(Places, TheGlassCaseOpensWhenBuiltWithBothLeversDown) {
  struct Case {
    clips::Value red, blue;
    bool opens;
  };
  // The pair of empty braces is two undefined values, levers never touched. Only 1 and 1 together
  // may open the case.
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, false}, Case{0, 1, false}, Case{{}, {}, false}, Case{1, 1, true}}) {
    start();
    g->store().set("redLever", c.red);
    g->store().set("blueLever", c.blue);
    // Goes away and back after the levers are set, since the case tests them at the moment it is
    // built.
    show("ak");
    show("al");
    EXPECT_EQ(frameOf("Symbol50_706"), c.opens ? 2 : 1);
    // Checks both directions at once: the key must be 1 when the case opens and anything else when
    // it stays shut.
    EXPECT_EQ(key("redBlueUnlock") == 1, c.opens);
    EXPECT_EQ(has("Symbol50_706/Item_20"), c.opens);
    EXPECT_EQ(info(), "");
  }
  // Once open, it stays open with both levers back up.
  g->store().set("redLever", 0);
  g->store().set("blueLever", 0);
  // Now only redBlueUnlock, set by the last case of the loop, can keep the case open.
  rebuild("al");
  EXPECT_EQ(frameOf("Symbol50_706"), 2);
}

TEST_F(Places, TheGlassCaseTestsOnlyWhenItIsBuilt) {
  show("al");
  g->store().set("redLever", 1);
  g->store().set("blueLever", 1);
  // Time passing with both levers down must not open a case that already stands on the stage.
  g->run("tick 3\n");
  EXPECT_EQ(frameOf("Symbol50_706"), 1);
  show("ak");
  show("al");
  EXPECT_EQ(frameOf("Symbol50_706"), 2);
}

// Where each place stands in the library, and what its done look holds.
TEST(PlacesInTheLibrary, EachStandsWhereTheLevelPutsItOnce) {
  TempDir dir;
  GameWorld g(dir.path);
  const clips::Library& lib = g.stage().library();
  // Lists the frames of a holder on which a clip is placed, by label, or by number where a frame
  // has none. Comparing the result with a one-element vector therefore proves both the frame and
  // that the clip stands there only once.
  auto where = [&](const std::string& holder, const std::string& clip) {
    const clips::ClipDef* def = lib.clip(holder);
    std::vector<std::string> out;
    for (const clips::ChildSpan& s : def->children) {
      if (s.kind != clips::ChildKind::Clip || s.ref != clip) continue;
      EXPECT_EQ(s.from, s.to) << clip << " spans several frames of " << holder;
      EXPECT_EQ(s.name, clip);
      const std::string* label = def->labelOf(s.from);
      out.push_back(label ? *label : std::to_string(s.from));
    }
    return out;
  };
  const std::map<std::string, std::string> onLocations = {
      {"removepanel2", "l"}, {"keyFind", "p"},      {"fillBottle", "s"}, {"lightKillEye", "w"},
      {"unlockPuzzle", "ac"}, {"ghostKill", "ah"}, {"Symbol50_706", "al"}, {"iceCrystal", "an"},
      {"starFloor", "av"}};
  const std::map<std::string, std::string> onViews = {
      {"toiletMc", "toilet"},         {"sink", "drain"},              {"doorUnlockercopy2", "door1"},
      {"doorUnlockercopy", "door3"},  {"doorUnlockercopy3", "door4"}, {"doorUnlockercopy4", "door5"},
      {"doorUnlockercopy5", "door20"}};
  for (const auto& [clip, location] : onLocations) {
    EXPECT_EQ(where("GameRoot", clip), std::vector<std::string>{location}) << clip;
    // The opposite holder must not have the clip at all, so a place cannot stand on a location and
    // in a view together.
    EXPECT_TRUE(where("zooms", clip).empty()) << clip;
  }
  for (const auto& [clip, view] : onViews) {
    EXPECT_EQ(where("zooms", clip), std::vector<std::string>{view}) << clip;
    EXPECT_TRUE(where("GameRoot", clip).empty()) << clip;
  }

  struct Inside {
    const char* place;
    const char* child;
    const char* frame;
  };
  // "2" is a frame without a label, the done look of places that take one step. "end" is the
  // labelled last frame of the animated ones, so what they hold appears only when the animation is
  // over.
  for (const Inside& in : {Inside{"toiletMc", "Item_25", "2"}, Inside{"sink", "Item_1", "2"},
                           Inside{"removepanel2", "Item_28", "2"}, Inside{"Symbol50_706", "Item_20", "2"},
                           Inside{"unlockPuzzle", "leftArrowBtncopy9", "2"}, Inside{"ghostKill", "leftArrowBtncopy9", "2"},
                           Inside{"lightKillEye", "leftArrowBtncopy9", "end"},
                           Inside{"iceCrystal", "leftArrowBtncopy9", "end"},
                           Inside{"starFloor", "_btnPresss1copy10_742", "end"}}) {
    EXPECT_EQ(where(in.place, in.child), std::vector<std::string>{in.frame}) << in.place << " " << in.child;
  }
}

}  // namespace
