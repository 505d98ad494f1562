// The five locked doors: refused with a thump and the keyhole's colour,
// opened with their key, which takes the player through at once.
#include <gtest/gtest.h>

#include <sstream>

#include "InPlay.h"

namespace {

// One way of reaching a locked door, naming the arrow that is blocked, the view of `zooms` it
// opens instead, and what a click on the door must then do.
struct DoorCase {
  const char* door;
  const char* view;
  const char* location;  // where the door-gated arrow stands
  const char* arrow;
  const char* key;
  const char* refusal;
  const char* through;  // where the door leads
};

// Rows 1 and 2 are the same door with the same key, reached from "p" and from "r", so five doors
// make six rows. Tests below pick rows 0, 1 and 2 by index, so new rows belong at the end.
const DoorCase kDoors[] = {
    {"doorUnlockercopy2", "door1", "u", "leftArrowBtncopy7", "itm1", "The door is locked, the keyhole is purple. ", "aa"},
    {"doorUnlockercopy3", "door4", "p", "rightArrowcopy2", "itm4", "The door is locked, the keyhole is green. ", "q"},
    {"doorUnlockercopy3", "door4", "r", "leftArrowBtncopy4", "itm4", "The door is locked, the keyhole is green. ", "q"},
    {"doorUnlockercopy4", "door5", "at", "leftArrowBtncopy5", "itm5", "The door is locked, the keyhole is gold. ", "av"},
    {"doorUnlockercopy5", "door20", "at", "rightArrowcopy3", "itm20", "The door is locked, the keyhole is silver. ", "au"},
    {"doorUnlockercopy", "door3", "am", "leftArrowBtncopy2", "itm3", "The door is locked, the keyhole is blue. ", "aj"},
};

class Doors : public InPlay {
 protected:
  // Reading the sounds empties the list, so whatever the new game started does not count in the
  // first check of a test.
  void start() {
    newGame();
    sounds();
  }
  // The tests compare item keys, not names, so one fixed name serves for all of them.
  void hold(const std::string& id, int slot) { InPlay::hold(id, "A key", slot); }

  // Stands at the arrow's location and opens the door's view with it.
  void openDoor(const DoorCase& d) {
    // The jump skips the walk. A failed ASSERT below leaves this helper only, not the test that
    // called it.
    g->root().clip.gotoAndStop(d.location);
    g->run(std::string("click ") + d.arrow + "/btn1\n");
    ASSERT_EQ(g->labelOf("zooms"), d.view);
  }

  static std::string box(int n) { return "backpack/slot" + std::to_string(n) + "/itemBox"; }
  std::string sounds() { return g->soundsStarted(); }
  // The complete line for one sound played once. Comparing it with all of sounds() also proves
  // that no second sound was started.
  static std::string played(const char* sound) {
    return std::string("{\"event\": \"play\", \"sound\": \"") + sound + "\", \"loops\": 1}\n";
  }
};

TEST_F(Doors, EachRefusesAnythingButItsKeyThenLetsThePlayerThrough) {
  for (const DoorCase& d : kDoors) {
    SCOPED_TRACE(std::string(d.door) + " from " + d.location);
    start();
    openDoor(d);
    const std::string hit = std::string("zooms/") + d.door + "/hit";
    // Checks the item the door clip itself asks for against the table; `get` prints a string in
    // quotes.
    EXPECT_EQ(g->run(std::string("get zooms/") + d.door + ".itemUse\n"), std::string("\"") + d.key + "\"\n");

    g->run("click " + hit + "\n");
    EXPECT_EQ(g->root().status.info, d.refusal);
    EXPECT_EQ(sounds(), played("SoundIdThump"));

    // Another door's key is refused just the same, and stays held.
    const char* other = std::string(d.key) == "itm3" ? "itm20" : "itm3";
    // Slot 2 is used so that the right key can go into slot 1 later while this one is still
    // carried.
    hold(other, 2);
    openDoor(d);
    // Cleared so that the text checked next comes from this click and not from the first refusal.
    g->root().status.info = "";
    g->run("click " + hit + "\n");
    EXPECT_EQ(g->root().status.info, d.refusal);
    EXPECT_EQ(sounds(), played("SoundIdThump"));
    EXPECT_EQ(key("hand"), other);
    // A key at 2 is used up, as the check after unlocking shows, so a refusal must not set it.
    EXPECT_NE(key(d.key), 2);
    EXPECT_EQ(g->labelOf("zooms"), d.view);
    EXPECT_EQ(g->label(), d.location);

    hold(d.key, 1);
    openDoor(d);
    g->run("click " + hit + "\n");
    EXPECT_EQ(g->label(), d.through);
    // Frame 1 without a label is `zooms` with no view open, so the door's view has closed behind
    // the player.
    EXPECT_EQ(g->run("frame zooms\n"), "{\"frame\": 1, \"label\": null}\n");
    EXPECT_EQ(key(d.key), 2);
    EXPECT_EQ(key("slot1"), "empty");
    EXPECT_EQ(key("hand"), "empty");
    EXPECT_EQ(key("slotU"), 0);
    EXPECT_EQ(g->labelOf(box(1)), "");
    // Unlocking empties the slot of the key that was used and leaves the other key where it was.
    EXPECT_EQ(key("slot2"), other);
    EXPECT_EQ(sounds(), played("SoundIdCollect"));
    // The arrival empties the status line, so no unlock text is seen.
    EXPECT_EQ(g->root().status.info, "");

    // From now on the arrow passes.
    g->root().clip.gotoAndStop(d.location);
    std::string through = d.through;
    g->run(std::string("click ") + d.arrow + "/btn1\n");
    EXPECT_EQ(g->label(), through);
    EXPECT_EQ(g->run("frame zooms\n"), "{\"frame\": 1, \"label\": null}\n");
  }
}

TEST_F(Doors, UnlockingTheGreenDoorOpensItFromBothSides) {
  start();
  hold("itm4", 1);
  openDoor(kDoors[1]);
  g->run("click zooms/doorUnlockercopy3/hit\n");
  ASSERT_EQ(g->label(), "q");
  // Neither pass holds the key again: it was used up above, so the arrows can pass only because
  // the door remembers being unlocked, from "r" as well as from "p".
  for (const DoorCase& side : {kDoors[1], kDoors[2]}) {
    g->root().clip.gotoAndStop(side.location);
    g->run(std::string("click ") + side.arrow + "/btn1\n");
    EXPECT_EQ(g->label(), "q") << side.location;
  }
}

TEST_F(Doors, WithSoundOffTheyWorkInSilence) {
  start();
  g->root().sound.musicPlaying = false;
  openDoor(kDoors[0]);
  g->run("click zooms/doorUnlockercopy2/hit\n");
  EXPECT_EQ(g->root().status.info, kDoors[0].refusal);
  hold("itm1", 4);
  g->root().sound.musicPlaying = false;
  openDoor(kDoors[0]);
  g->run("click zooms/doorUnlockercopy2/hit\n");
  EXPECT_EQ(g->label(), "aa");
  EXPECT_EQ(key("itm1"), 2);
  EXPECT_EQ(key("slot4"), "empty");
  // Nothing has read the sounds since start(), so this one check covers both the refusal and the
  // unlocking.
  EXPECT_EQ(sounds(), "");
}

}  // namespace
