// The pickups and the shop: the catalogue of every pickup clip, the first
// free slot, the refusals and their order, the sacred jar, and where the
// level puts each pickup.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "GameWorld.h"
#include "MoveTable.h"

namespace fs = std::filesystem;

namespace {

// What one pickup clip must do. The clip and the item are separate fields because several clips
// can give the same item, such as a free copy and a shop copy.
struct Row {
  const char* clip;
  const char* item;
  const char* name;
  const char* text;
  bool onDown;  // pointer down; otherwise a click
  bool button;  // `itm` is a button; otherwise a plain clip
  // Orbs charged; 0 marks a free pickup.
  int price;
};

// Clip names do not tell the item: Item_12copy2 gives itm23 and Item_11copy gives itm24. Names and
// texts are compared exactly, so the trailing spaces in "Crystal ball " and "Silver key " count.
const Row kCatalogue[] = {
    {"Item_1", "itm1", "Purple key", "You found a purple key.", false, true, 0},
    {"Item_2", "itm2", "Old book", "You found an old book.", false, true, 0},
    {"Item_3", "itm3", "Blue key", "You found a blue key.", false, true, 0},
    {"Item_4", "itm4", "Green key", "You found a green key.", true, true, 0},
    {"Item_5", "itm5", "Gold key", "You found a gold key.", true, true, 0},
    {"Item_6", "itm6", "Screwdriver", "You found a screwdriver.", false, true, 0},
    {"Item_7", "itm7", "Flashlight", "You found a flashlight.", false, false, 0},
    {"Item_8", "itm8", "Plunger", "You took the plunger.", true, true, 0},
    {"i9", "itm9", "Lighter", "You found a lighter.", true, false, 0},
    {"Item_10", "itm10", "Map", "You found a map!", true, true, 0},
    {"Item_10copy", "itm10", "Map", "You bought the map!", true, true, 25},
    {"Item_11", "itm11", "Red gem", "You found a red gem.", false, true, 0},
    {"Item_12copy", "itm12", "Red gem", "You found a red gem.", true, false, 0},
    {"Item_13_0", "itm13", "Red gem", "You found a red gem.", false, false, 0},
    {"Item_14", "itm14", "Red gem", "You found a red gem.", false, false, 0},
    {"Item_15", "itm15", "Red gem", "You found a red gem.", true, false, 0},
    {"Item_16", "itm16", "Red gem", "You found a red gem.", true, false, 0},
    {"Item_17", "itm17", "Red gem", "You found a red gem.", true, false, 0},
    {"Item_18", "itm18", "Crystal ball ", "You took the crystal ball.", true, false, 0},
    {"Item_18copy", "itm18", "Crystal ball ", "You bought the crystal ball.", true, false, 60},
    {"Item_19", "itm19", "Sacred jar", "You found a sacred jar.", true, false, 0},
    {"Item_20", "itm20", "Silver key ", "You took the silver key.", true, false, 0},
    {"Item_21", "itm21", "Pandora's box", "You found Pandora's box!", false, true, 0},
    {"Item_22", "itm22", "Amulet", "You found an amulet.", false, true, 0},
    {"Item_23", "itm23", "Light bow and arrow", "You bought the light bow and arrow.", false, true, 0},
    {"Item_12copy2", "itm23", "Light bow and arrow", "You bought the light bow and arrow.", true, false, 40},
    {"Item_24", "itm24", "Sacred dagger", "You bought the sacred dagger.", false, true, 0},
    {"Item_11copy", "itm24", "Sacred dagger", "You bought the sacred dagger.", false, true, 35},
    {"Item_25", "itm25", "Sharp metal", "You found a piece of sharp metal.", false, true, 0},
    {"Item_26", "itm26", "Empty bottle", "You found an empty bottle.", false, false, 0},
    {"Item_27", "itm27", "Lighter fluid", "You found lighter fluid.", false, true, 0},
    {"Item_28", "itm28", "Batteries", "You found some batteries.", false, true, 0},
    {"Item_29", "itm29", "Magic wand", "You found a magic wand.", false, true, 0},
    {"Item_30", "itm30", "Skull key", "You found a skull key.", false, true, 0},
    {"Item_31", "itm31", "Candle", "You found a candle.", false, true, 0},
    {"Item_32", "itm32", "Candle", "You found a candle.", false, true, 0},
    {"Item_33", "itm33", "Candle", "You found a candle.", false, true, 0},
    {"Item_34", "itm34", "Candle", "You found a candle.", false, true, 0},
    {"Item_35", "itm35", "Candle", "You found a candle.", false, true, 0},
    {"Item_36", "itm36", "Candle", "You found a candle.", false, true, 0},
};

constexpr const char* kNoRoom = "You don't have enough room!";
constexpr const char* kTooFewOrbs = "You don't have enough orbs to purchase this. Nice try.";

// The real library with every pickup clip also laid out on the balcony "y"
// as "shelf_<clip>", so that even those the puzzles hold can be pressed.
struct ShelfAssets {
  // Works on a copy of the assets, since it rewrites a placement file. `dir` is declared below,
  // but members are built before the constructor body runs, so its path is ready here.
  ShelfAssets() {
    const fs::path real = VEILCREST_TEST_ASSETS;
    fs::copy(real, dir.path, fs::copy_options::recursive);
    const fs::path file = dir.path / "library/placements/items.json";
    std::string text = dir.read("library/placements/items.json");
    std::ostringstream rows;
    int i = 0;
    for (const Row& r : kCatalogue) {
      // Eight clips to a row: index 9 lands at x 110 + 95 * 1 = 205, y 40 + 85 * 1 = 125. The
      // comma comes first because the text goes in after an existing entry, so the list must not
      // be empty.
      rows << ",\n{\"name\": \"shelf_" << r.clip << "\", \"clip\": \"" << r.clip << "\", \"frame\": \"y\", \"x\": "
           << 110 + 95 * (i % 8) << ", \"y\": " << 40 + 85 * (i / 8) << "}";
      ++i;
    }
    // The last `]` in the file must be the one that closes the placement list; the new entries go
    // in just before it.
    text.insert(text.rfind(']'), rows.str());
    std::ofstream(file) << text;
  }
  TempDir dir;
};

class Pickups : public testing::Test {
 protected:
  // Replaces the world of any earlier call. Tests pass another asset folder when they need clips
  // the level does not lay out.
  void start(const std::string& assets = VEILCREST_TEST_ASSETS) {
    g = std::make_unique<GameWorld>(save.path, assets);
    g->playToRun();
  }
  // Writes the slots directly, both ends included. It does not set the key of itm30 itself, so the
  // store is not what twenty real pickups would leave; the tests need just the slots to be taken.
  void fill(int from, int to) {
    for (int k = from; k <= to; ++k) g->store().set("slot" + std::to_string(k), "itm30");
  }
  // False for a clip that is hidden and also for a path that does not exist, so a mistyped path
  // would pass an EXPECT_FALSE.
  bool shown(const std::string& path) {
    auto* o = g->stage().find(path);
    return o && o->visible();
  }
  // Jumps to "n" and then to the shop view, so nothing on the way there can change the orbs a test
  // has set.
  void openShop() {
    g->root().clip.gotoAndStop("n");
    g->root().child("zooms").gotoAndStop("shop");
  }
  clips::Value key(const std::string& k) { return g->store().get(k); }

  // Declared before the world because members are destroyed in reverse order: the world goes
  // first, and its save folder after it.
  TempDir save;
  std::unique_ptr<GameWorld> g;
};

TEST_F(Pickups, EveryPickupGivesItsItemOnItsOwnInput) {
  ShelfAssets shelf;
  start(shelf.dir.path.string());
  g->root().clip.gotoAndStop("y");
  for (const Row& r : kCatalogue) {
    SCOPED_TRACE(r.clip);
    const std::string itm = std::string("shelf_") + r.clip + "/itm";
    auto* picture = g->stage().find(itm);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->kind(), r.button ? clips::DisplayObject::Kind::Button : clips::DisplayObject::Kind::Clip);
    // Gives each row the same start: slot 1 free, enough orbs for the dearest item at 60, and the
    // item's key unset, although another copy may have given the same item a few rows earlier.
    g->store().set("slot1", "empty");
    g->store().set("orbCount", 100);
    g->store().set(r.item, clips::Value());
    // A click includes a pointer down, so a click alone could not tell the two kinds apart. For
    // click clips a bare down comes first and must leave slot 1 empty.
    if (!r.onDown) {
      g->run("over " + itm + "\ndown " + itm + "\n");
      EXPECT_EQ(key("slot1"), "empty") << "a click clip took a bare pointer down";
    }
    g->root().status.info = "";
    g->run("click " + itm + "\n");
    EXPECT_EQ(key("slot1"), r.item);
    EXPECT_EQ(key("slot1Item"), r.name);
    EXPECT_EQ(key(r.item), 1);
    EXPECT_EQ(g->root().status.info, r.text);
    // The bought map leaves 100 - 25 = 75, and a free pickup leaves all 100.
    EXPECT_EQ(key("orbCount"), 100 - r.price);
    EXPECT_FALSE(picture->visible());
    EXPECT_EQ(g->labelOf("backpack/slot1/itemBox"), r.item);
  }
}

TEST_F(Pickups, ATakenItemIsNotOfferedAgainAtTheNextShowing) {
  start();
  // Set before "h" is shown, because the test is about what a clip does when its frame comes up,
  // not about hiding one already on screen.
  g->store().set("itm6", 2);  // used up counts as taken too
  g->root().clip.gotoAndStop("c");
  g->run("down Item_8/itm\n");
  g->root().clip.gotoAndStop("h");
  EXPECT_FALSE(shown("Item_6/itm"));
  g->root().clip.gotoAndStop("c");
  EXPECT_FALSE(shown("Item_8/itm"));
}

TEST_F(Pickups, ItemsGoIntoTheLowestFreeSlotWhicheverPageIsShown) {
  start();
  // With 1 to 9 taken the lowest free slot is 10, and the page is turned before the item is picked
  // up.
  fill(1, 9);
  g->root().clip.gotoAndStop("c");
  g->run("click backpack/arrow1\ndown Item_8/itm\n");
  EXPECT_EQ(key("slot10"), "itm8");
  EXPECT_EQ(g->labelOf("backpack/slot10/itemBox"), "itm8");

  // Move slot 3's item to slot 11: slot 3 is the lowest free one again.
  g->run("click backpack/arrow2\ndown backpack/slot3/itemBox\nclick backpack/arrow1\ndown backpack/slot11/itemBox\n");
  // The move has to have worked for the next check to mean anything: slots 1, 2 and 4 to 11 are
  // now taken, so 3 is the lowest free one though 12 to 20 are free as well.
  ASSERT_EQ(key("slot3"), "empty");
  g->root().clip.gotoAndStop("h");
  g->run("click Item_6/itm\n");
  EXPECT_EQ(key("slot3"), "itm6");
  EXPECT_EQ(key("slot3Item"), "Screwdriver");
}

TEST_F(Pickups, AFullBackpackRefusesAndChangesNothing) {
  start();
  fill(1, 20);
  g->root().clip.gotoAndStop("c");
  // Empties the list of sounds, so the check at the end sees only what the refused pickup started.
  g->run("sounds\n");
  // `auto` makes a copy, so the comparison below is with the store as it was, and covers every key
  // and not just the slots.
  auto before = g->store().data();
  g->run("down Item_8/itm\n");
  EXPECT_EQ(g->root().status.info, kNoRoom);
  EXPECT_EQ(g->store().data(), before);
  EXPECT_TRUE(shown("Item_8/itm"));
  EXPECT_EQ(g->run("sounds\n"), "");
}

TEST_F(Pickups, TheCollectSoundPlaysOnlyWhileMusicIsPlaying) {
  start();
  g->root().clip.gotoAndStop("c");
  g->run("sounds\ndown Item_8/itm\n");
  EXPECT_NE(g->run("sounds\n").find("\"sound\": \"SoundIdCollect\""), std::string::npos);
  // Music off silences the pickup but does not stop it, which is why the item's key is checked
  // along with the sounds.
  g->root().sound.musicPlaying = false;
  g->root().clip.gotoAndStop("h");
  g->run("click Item_6/itm\n");
  EXPECT_EQ(key("itm6"), 1);
  EXPECT_EQ(g->run("sounds\n"), "");
}

// `full` fills all twenty slots before the click, and `bought` stands for the clip being gone from
// the counter afterwards.
struct Purchase {
  const char* clip;
  int orbs;
  bool full;
  const char* says;
  int orbsAfter;
  bool bought;
};

TEST_F(Pickups, ThePriceIsTestedBeforeTheRoomAndOnlyAPurchaseChargesOrbs) {
  // Having exactly the price is enough: 25 orbs buy the map and leave 0, while 24 are refused.
  // With a full backpack, 59 orbs for the 60-orb crystal ball bring the complaint about orbs, and
  // 60 bring the one about room with nothing charged.
  const Purchase cases[] = {
      {"Item_10copy", 25, false, "You bought the map!", 0, true},
      {"Item_10copy", 24, false, kTooFewOrbs, 24, false},
      {"Item_18copy", 60, true, kNoRoom, 60, false},
      {"Item_18copy", 59, true, kTooFewOrbs, 59, false},
      {"Item_12copy2", 45, false, "You bought the light bow and arrow.", 5, true},
      {"Item_11copy", 35, false, "You bought the sacred dagger.", 0, true},
  };
  for (const Purchase& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " with " + std::to_string(c.orbs));
    // A new folder and a new world for each case, because a purchase in an earlier case would
    // leave that clip hidden.
    TempDir fresh;
    g = std::make_unique<GameWorld>(fresh.path);
    g->playToRun();
    g->store().set("orbCount", c.orbs);
    if (c.full) fill(1, 20);
    openShop();
    g->run(std::string("click zooms/") + c.clip + "/itm\n");
    EXPECT_EQ(g->root().status.info, c.says);
    EXPECT_EQ(key("orbCount"), c.orbsAfter);
    EXPECT_EQ(shown(std::string("zooms/") + c.clip + "/itm"), !c.bought);
    // Slot 1 stays empty only when nothing was bought and the backpack was not filled beforehand;
    // a full one already has an item there, bought or not.
    EXPECT_EQ(key("slot1") == "empty", !c.bought && !c.full);
  }
}

// A bought item takes its price tag off the counter: each tag's spot below
// its stand is drawn differently once the item is gone.
TEST_F(Pickups, ABoughtItemTakesItsPriceTagWithIt) {
  start();
  // The four goods cost 25 + 35 + 40 + 60 = 160, so 200 orbs cover them all and no refusal can
  // leave a tag in place.
  g->store().set("orbCount", 200);
  openShop();
  TempDir shots;
  // Two ticks let the stage redraw before the shot. The returned pointer carries cairo's destroy
  // function, so both pictures are released even when an ASSERT ends the test early.
  auto picture = [&](const std::string& name) {
    std::string path = (shots.path / name).string();
    g->run("tick 2\nscreenshot " + path + "\n");
    return std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>(cairo_image_surface_create_from_png(path.c_str()),
                                                                       cairo_surface_destroy);
  };
  auto forSale = picture("for-sale.png");
  for (const char* item : {"Item_10copy", "Item_11copy", "Item_12copy2", "Item_18copy"})
    g->run(std::string("click zooms/") + item + "/itm\n");
  auto sold = picture("sold.png");
  ASSERT_EQ(cairo_surface_status(forSale.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_surface_status(sold.get()), CAIRO_STATUS_SUCCESS);
  // The tags' spots on the counter, 72 x 28 each.
  for (int x : {259, 399, 539, 679}) {
    double diff = 0;
    int n = 0;
    for (int y = 380; y < 408; ++y)
      for (int dx = 0; dx < 72; ++dx, ++n) {
        // The stride is in bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels.
        auto px = [&](cairo_surface_t* s) {
          auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
          return reinterpret_cast<const uint32_t*>(row)[x + dx];
        };
        uint32_t a = px(forSale.get()), b = px(sold.get());
        // Adds up the differences of the three colour bytes and leaves out alpha. Divided by the
        // 72 * 28 = 2016 pixels, the limit of 60 means an average change of 20 in each colour.
        for (int shift : {0, 8, 16}) diff += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
      }
    EXPECT_GT(diff / n, 60) << "the tag at x " << x << " stays on the counter";
  }
}

TEST_F(Pickups, TakingOneCopyOfAShopItemHidesTheOtherAtItsNextShowing) {
  start();
  g->root().clip.gotoAndStop("i");
  // Item_10 and Item_10copy both give itm10, so taking the free map must hide the one for sale.
  // The crystal ball, not yet taken, shows that the shop as a whole is still open.
  g->run("down Item_10/itm\n");
  openShop();
  EXPECT_FALSE(shown("zooms/Item_10copy/itm"));
  EXPECT_TRUE(shown("zooms/Item_18copy/itm"));

  g->store().set("orbCount", 60);
  g->run("down zooms/Item_18copy/itm\n");
  EXPECT_EQ(key("itm18"), 1);
  EXPECT_EQ(key("orbCount"), 0);
}

TEST_F(Pickups, TheSacredJarShowsTheOrbBarOnlyWhenItFitsIn) {
  start();
  g->root().clip.gotoAndStop("f");
  fill(1, 20);
  // Hidden by hand first, so that if the bar is visible at the end, taking the jar has shown it.
  g->root().child("obar").setVisible(false);
  g->root().child("zooms").gotoAndStop("chest1");
  g->run("down zooms/Item_19/itm\n");
  EXPECT_EQ(g->root().status.info, kNoRoom);
  EXPECT_FALSE(g->root().child("obar").visible());
  // Frees the last slot alone, so the same press on the same jar now succeeds and the jar must
  // land in slot 20.
  g->store().set("slot20", "empty");
  g->run("down zooms/Item_19/itm\n");
  EXPECT_EQ(key("slot20"), "itm19");
  EXPECT_TRUE(g->root().child("obar").visible());
}

// Where the level puts each pickup, as the library places it: on a location
// frame of the game root or on a view of zooms, exactly once.
const std::map<std::string, std::pair<std::string, std::string>> kPlaced = {
    {"Item_8", {"GameRoot", "c"}},   {"Item_6", {"GameRoot", "h"}},   {"Item_10", {"GameRoot", "i"}},
    {"Item_7", {"GameRoot", "m"}},   {"i9", {"GameRoot", "o"}},       {"Item_26", {"GameRoot", "r"}},
    {"Item_13_0", {"GameRoot", "ad"}}, {"Item_33", {"GameRoot", "ae"}}, {"Item_34", {"GameRoot", "af"}},
    {"Item_36", {"GameRoot", "aj"}}, {"Item_15", {"GameRoot", "aj"}}, {"Item_35", {"GameRoot", "ao"}},
    {"Item_16", {"GameRoot", "as"}}, {"Item_17", {"GameRoot", "au"}}, {"Item_31", {"GameRoot", "q"}},
    {"Item_2", {"zooms", "box1"}},   {"Item_27", {"zooms", "dryer"}}, {"Item_11", {"zooms", "dryer2"}},
    {"Item_19", {"zooms", "chest1"}}, {"Item_10copy", {"zooms", "shop"}}, {"Item_11copy", {"zooms", "shop"}},
    {"Item_12copy2", {"zooms", "shop"}}, {"Item_18copy", {"zooms", "shop"}},
};

// Those that come with a place or a puzzle: only ever inside that clip.
const std::map<std::string, std::string> kHeldBy = {
    {"Item_25", "toiletMc"},       {"Item_1", "sink"},          {"Item_28", "removepanel2"},
    {"Item_20", "Symbol50_706"},   {"Item_4", "safePanel12"},   {"Item_3", "DiskPuzzle_8"},
    {"Item_29", "dialPuzzle"},     {"Item_12copy", "scalePuzzle"}, {"Item_18", "scalePuzzle"},
    {"Item_21", "candleslight"},   {"Item_14", "Symbol2_87"},   {"Item_22", "bookMain"},
    {"Item_30", "bookMain"},       {"Item_5", "Symbol57_697"},
};

// Reads the library's definitions and does not play, so it also finds placements on frames a walk
// through the game might not show.
TEST(PickupPlaces, EachPickupStandsWhereTheLevelPutsItOnce) {
  TempDir dir;
  GameWorld g(dir.path);
  const auto& lib = g.stage().library();
  // clip name -> (container, frame label of the span's first frame)
  std::multimap<std::string, std::pair<std::string, std::string>> uses;
  std::map<std::string, std::set<std::string>> contains;
  for (const auto& [name, def] : lib.clips())
    for (const auto& c : def.children)
      if (c.kind == clips::ChildKind::Clip) {
        const std::string* l = def.labelOf(c.from);
        // A use counts as placed by label only when it covers a single frame that has one, so
        // Item_8 becomes {"GameRoot", "c"}. A longer span becomes "?", which equals no entry in
        // the table.
        uses.insert({c.ref, {name, c.from == c.to && l ? *l : "?"}});
        contains[name].insert(c.ref);
      }
  // Searches the containers at any depth with its own stack, since a pickup may sit in a clip
  // inside the puzzle, as Item_3 does in the jewel of DiskPuzzle_8. `seen` keeps a shared clip
  // from being searched twice and would stop a cycle.
  auto inside = [&](const std::string& owner, const std::string& clip) {
    std::set<std::string> seen;
    std::vector<std::string> todo{owner};
    while (!todo.empty()) {
      std::string c = todo.back();
      todo.pop_back();
      if (!seen.insert(c).second) continue;
      for (const auto& k : contains[c]) {
        if (k == clip) return true;
        todo.push_back(k);
      }
    }
    return false;
  };
  for (const Row& r : kCatalogue) {
    SCOPED_TRACE(r.clip);
    // All uses of this clip as an adjacent range; equal ends mean that it is not placed as a child
    // clip at all.
    auto [from, to] = uses.equal_range(r.clip);
    if (kPlaced.count(r.clip)) {
      ASSERT_EQ(std::distance(from, to), 1);
      EXPECT_EQ(from->second, kPlaced.at(r.clip));
    } else if (kHeldBy.count(r.clip)) {
      // The direct container may be neither the game root nor `zooms`, or the pickup would lie in
      // the open without its puzzle. A clip with no use passes this branch.
      for (auto it = from; it != to; ++it) {
        EXPECT_NE(it->second.first, "GameRoot");
        EXPECT_NE(it->second.first, "zooms");
      }
      if (from != to) EXPECT_TRUE(inside(kHeldBy.at(r.clip), r.clip)) << "outside " << kHeldBy.at(r.clip);
    } else if (std::string(r.clip) == "Item_32") {
      for (auto it = from; it != to; ++it) EXPECT_NE(it->second.first, "zooms");  // the compass at "t" holds it
    } else {
      // Of the catalogue only Item_23 and Item_24 get here; a new row missing from both tables
      // would too, and fails if it is placed.
      EXPECT_EQ(from, to) << "the free bow and dagger are not placed";
    }
  }
}

// Both copies of one item never take the pointer on the same screen, since
// the press gives the item without looking at its key.
TEST(PickupPlaces, TheTwoCopiesOfAShopItemAreNeverPressableTogether) {
  const std::pair<const char*, const char*> pairs[] = {
      {"Item_10", "Item_10copy"}, {"Item_18", "Item_18copy"}, {"Item_23", "Item_12copy2"}, {"Item_24", "Item_11copy"}};
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  // Tries the clip on the game root and in `zooms`. A copy counts when the stage's real hit test
  // reaches it, so one that lies covered or hidden does not count merely because it exists.
  auto pressable = [&](const std::string& clip) {
    for (const std::string& path : {clip + "/itm", "zooms/" + clip + "/itm"}) {
      auto* itm = g.stage().find(path);
      if (!itm) continue;
      clips::Rect b = itm->localBounds();
      clips::Matrix m = itm->worldMatrix();
      // Five steps each way, 0.1 to 0.9 of the box, give 25 points, none of them on the edge. Each
      // is taken from the clip's own coordinates to the stage before the test.
      for (double fx = 0.1; fx < 1; fx += 0.2)
        for (double fy = 0.1; fy < 1; fy += 0.2) {
          double x, y;
          m.apply(b.x + b.w * fx, b.y + b.h * fy, x, y);
          // The hit may be a part inside the pickup, so the parents are followed upwards until the
          // pickup or the top is reached.
          for (auto* hit = g.stage().hitTest(x, y); hit; hit = hit->parent())
            if (hit == itm) return true;
        }
    }
    return false;
  };
  int seenPressable = 0;
  // Goes through every location with every view of `zooms`, including pairs the game may never
  // show. Nothing is pressed on the way, so no item is taken and both copies stay on offer
  // throughout.
  for (const auto& loc : kMoves) {
    g.root().clip.gotoAndStop(loc.code);
    auto& zooms = g.root().child("zooms");
    for (int view = 1; view <= zooms.totalFrames(); ++view) {
      zooms.gotoAndStop(view);
      for (auto [a, b] : pairs) {
        bool pa = pressable(a), pb = pressable(b);
        // A bool adds as 0 or 1, so this counts the copies that could be pressed.
        seenPressable += pa + pb;
        EXPECT_FALSE(pa && pb) << a << " and " << b << " at " << loc.code << " view " << view;
      }
    }
    // Closes the last view, so that the next location is not entered with it still open.
    zooms.gotoAndStop(1);
  }
  // Guards against an empty success: if the search never found a pickup, no pair could ever clash
  // and the checks above would all pass.
  EXPECT_GE(seenPressable, 5);  // the free map once, the four goods in the shop over every room
}

}  // namespace
