// The travel map and the notes pad on the real library: which tiles show,
// the marker, travel once the crystal ball is found, closing, and the pad's
// text across closings and launches.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "MoveTable.h"

namespace {

const char* const kTravelled = "You travelled to a new location!";

// The tile of each location, in the order of kMoves.
const char* const kTiles[] = {
    "Tile_A",  "Tile_b",  "Tile_c",  "Tile_d",  "Tile_e",  "Tile_f",  "Tile_g",  "Tile_h",  "Tile_i",  "Tile_j",
    "Tile_k",  "Tile_l",  "Tile_m",  "Tile_n",  "Tile_o",  "Tile_p",  "Tile_q",  "Tile_r",  "Tile_s",  "Tile_t",
    "Tile_u",  "Tile_v",  "Tile_w",  "Tile_x",  "Tile_y",  "Tile_z",  "Tile_AA", "Tile_AB", "Tile_AC", "Tile_AD",
    "Tile_AE", "Tile_AF", "Tile_AG", "Tile_AH", "Tile_AI", "Tile_AJ", "Tile_AK", "Tile_AL", "Tile_AM", "Tile_AN",
    "Tile_AO", "Tile_AP", "Tile_AQ", "Tile_AR", "Tile_AS", "Tile_At", "Tile_AU", "Tile_AV",
};

// A new game at "k" with the map item in the first backpack slot.
void startWithMap(GameWorld& g) {
  g.playToRun();
  g.store().set("itm10", 1);
  g.store().set("slot1", "itm10");
  g.store().set("slot1Item", "Map");
}

void pressMapSlot(GameWorld& g) { g.run("down backpack/slot1/itemBox\n"); }

int mapFrame(GameWorld& g) { return g.root().child("mapMc").currentFrame(); }

bool tileShown(GameWorld& g, const std::string& tileClass) {
  return g.stage().find("mapMc/mappy/" + tileClass)->visible();
}

TEST(TravelMap, OpensClosedAndShowsOnlyVisitedTilesWithTheMarkerWhereThePlayerStands) {
  TempDir dir;
  GameWorld g(dir.path);
  startWithMap(g);
  EXPECT_EQ(mapFrame(g), 1);
  EXPECT_EQ(g.root().mapOpen, false);

  pressMapSlot(g);
  EXPECT_EQ(mapFrame(g), 2);
  EXPECT_EQ(g.root().mapOpen, true);
  // A new game has seen only the start.
  int shown = 0;
  for (const char* tile : kTiles) shown += tileShown(g, tile);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(tileShown(g, "Tile_k"));
  EXPECT_EQ(g.labelOf("mapMc/mappy/maps"), "k");

  // Moving by arrows with the map closed: the new room's tile and the
  // marker are there the next time the map is built.
  pressMapSlot(g);
  EXPECT_EQ(mapFrame(g), 1);
  g.run("click rightArrowcopy/btn1\nclick rightArrowcopy/btn1\n");
  ASSERT_EQ(g.label(), "m");
  pressMapSlot(g);
  EXPECT_TRUE(tileShown(g, "Tile_l"));
  EXPECT_TRUE(tileShown(g, "Tile_m"));
  EXPECT_FALSE(tileShown(g, "Tile_AV"));
  EXPECT_EQ(g.labelOf("mapMc/mappy/maps"), "m");
}

TEST(TravelMap, EveryTileCarriesItsOwnCodeAndTakesThePlayerThereUnderTheMarker) {
  TempDir dir;
  GameWorld g(dir.path);
  startWithMap(g);
  for (const auto& loc : kMoves) g.store().set(std::string("po") + loc.code, 1);
  g.store().set("itm18", 1);
  for (size_t i = 0; i < kMoves.size(); ++i) {
    std::string code = kMoves[i].code, tile = kTiles[i];
    pressMapSlot(g);
    EXPECT_EQ(g.run("get mapMc/mappy/" + tile + ".po\nget mapMc/mappy/" + tile + "/poTxt.text\n"),
              "\"" + code + "\"\n\"" + code + "\"\n");
    g.run("click mapMc/mappy/" + tile + "/tile\n");
    EXPECT_EQ(g.label(), code) << tile;
    EXPECT_EQ(mapFrame(g), 1) << tile;
    pressMapSlot(g);
    EXPECT_EQ(g.labelOf("mapMc/mappy/maps"), code);
    pressMapSlot(g);
  }
}

TEST(TravelMap, TilesTakeThePlayerToVisitedRoomsOnlyOnceTheCrystalBallIsFound) {
  TempDir dir;
  GameWorld g(dir.path);
  startWithMap(g);
  g.run("click rightArrowcopy/btn1\n");  // to "l"
  pressMapSlot(g);
  g.root().status.info = "";  // the slot's hover text

  // Without the crystal ball: nothing at all, not even a message.
  auto before = g.store().data();
  g.run("click mapMc/mappy/Tile_k/tile\n");
  EXPECT_EQ(g.label(), "l");
  EXPECT_EQ(g.root().status.info, "");
  EXPECT_EQ(mapFrame(g), 2);
  EXPECT_EQ(g.store().data(), before);

  // An unvisited room has no tile to press: a click there lands on the sheet.
  EXPECT_FALSE(tileShown(g, "Tile_s"));
  g.store().set("itm18", 1);
  auto* hidden = g.stage().find("mapMc/mappy/Tile_s");
  auto m = hidden->worldMatrix();
  g.run("click-at " + std::to_string(m.tx + 35) + " " + std::to_string(m.ty + 21) + "\n");
  EXPECT_EQ(g.label(), "l");
  EXPECT_EQ(mapFrame(g), 2);

  // With it: a click on the tile's code (the text lets it through) travels,
  // the map closes and the message survives the arrival.
  auto* tile = g.stage().find("mapMc/mappy/Tile_k/poTxt");
  m = tile->worldMatrix();
  g.run("click-at " + std::to_string(m.tx + 35) + " " + std::to_string(m.ty + 8) + "\n");
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.root().status.info, kTravelled);
  EXPECT_EQ(mapFrame(g), 1);
  EXPECT_EQ(g.root().mapOpen, false);
  EXPECT_EQ(g.store().get("po"), "k");

  // The room the player stands in: same message, map closed, no move.
  pressMapSlot(g);
  g.root().status.info = "";
  g.run("click mapMc/mappy/Tile_k/tile\n");
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.root().status.info, kTravelled);
  EXPECT_EQ(mapFrame(g), 1);
  g.run("tick 20\n");
  EXPECT_EQ(g.run("get textPopup/txt.text\n"), std::string("\"") + kTravelled + "\"\n");
}

TEST(TravelMap, TheCloseButtonAndTheMapSlotCloseItAndFoldTheNotesPage) {
  TempDir dir;
  GameWorld g(dir.path);
  startWithMap(g);
  for (const char* close : {"click mapMc/xBtnPress/btn1\n", "down backpack/slot1/itemBox\n"}) {
    pressMapSlot(g);
    g.run("click mapMc/notesMc/NextFrameHit/btn1\n");
    ASSERT_EQ(g.root().child("mapMc").needClip("notesMc").currentFrame(), 2);
    g.run(close);
    EXPECT_EQ(mapFrame(g), 1) << close;
    EXPECT_EQ(g.root().mapOpen, false) << close;
    EXPECT_EQ(g.label(), "k");
    pressMapSlot(g);
    EXPECT_EQ(g.root().child("mapMc").needClip("notesMc").currentFrame(), 1) << close;
    g.run("click mapMc/xBtnPress/btn1\n");
  }
  // The map stays where it is across moves until something closes it.
  pressMapSlot(g);
  g.root().clip.gotoAndStop("l");
  EXPECT_EQ(mapFrame(g), 2);
}

// The tab is drawn as one button: every point of it turns to the notes page,
// not only its round arrow.
TEST(NotesPad, TheWholeDrawnTabOpensThePage) {
  TempDir dir;
  GameWorld g(dir.path);
  startWithMap(g);
  pressMapSlot(g);
  auto* tab = g.stage().find("mapMc/notesMc/NextFrameHit");
  ASSERT_NE(tab, nullptr);
  // The tab's face, inside its rounded corners: the notepad, the word, the arrow.
  for (double x = 716; x <= 900; x += 12)
    for (double y = 470; y <= 520; y += 10) {
      clips::DisplayObject* hit = g.stage().hitTest(x, y);
      bool onTab = false;
      for (auto* o = hit; o; o = o->parent()) onTab = onTab || o == tab;
      EXPECT_TRUE(onTab) << "(" << x << ", " << y << ") reaches " << (hit ? hit->path() : "nothing");
    }
  g.run("click-at 808 496\n");
  EXPECT_EQ(g.root().child("mapMc").needClip("notesMc").currentFrame(), 2);
}

// The notes page: open it from its tab, type, store by the pad's loop. The
// page is looked at for a frame before typing: the new pad rests on its
// frame 1 through the display frame of the click.
std::string openNotes(GameWorld& g) {
  g.run("down backpack/slot1/itemBox\nclick mapMc/notesMc/NextFrameHit/btn1\ntick 1\n");
  return g.run("get mapMc/notesMc/txtNotes/notes.text\n");
}

void closeNotes(GameWorld& g) { g.run("click mapMc/notesMc/Symbol158copy/backBtn\nclick mapMc/xBtnPress/btn1\n"); }

TEST(NotesPad, KeepsTheTypedTextAcrossClosingsAndLaunches) {
  TempDir dir;
  {
    GameWorld g(dir.path);
    startWithMap(g);
    EXPECT_EQ(openNotes(g), "\" \"\n");
    EXPECT_EQ(g.store().get("notes"), " ");
    // The first blank is replaced by what the player types.
    g.run("type Safe: left 13\nkey enter\ntype right 26\ntick 2\n");
    EXPECT_EQ(g.store().get("notes"), "Safe: left 13\nright 26");
    closeNotes(g);
    EXPECT_EQ(openNotes(g), "\"Safe: left 13\\nright 26\"\n");
    // Clicking into the pad and typing on.
    g.run("click mapMc/notesMc/txtNotes/notes\nkey end\ntype , left 6\ntick 2\n");
    closeNotes(g);
  }
  GameWorld g(dir.path);
  g.run("tick 130\ndown buttons/playBtn1\n");
  ASSERT_EQ(g.label(), "k");
  EXPECT_EQ(openNotes(g), "\"Safe: left 13\\nright 26, left 6\"\n");
}

TEST(NotesPad, AnEmptiedPadStaysEmptyAndASingleBlankIsRefilled) {
  TempDir dir;
  GameWorld g(dir.path);
  startWithMap(g);
  openNotes(g);
  g.run("type abc\ntick 2\n");
  // Reduced to one blank between two passes: the next pass refills it.
  g.run("key backspace\nkey backspace\nkey backspace\ntype  \ntick 2\n");
  EXPECT_EQ(g.run("get mapMc/notesMc/txtNotes/notes.text\n"), "\"abc\"\n");
  EXPECT_EQ(g.store().get("notes"), "abc");
  // Emptied: stored empty, and shown empty the next time.
  g.run("key backspace\nkey backspace\nkey backspace\ntick 2\n");
  EXPECT_EQ(g.store().get("notes"), "");
  closeNotes(g);
  EXPECT_EQ(openNotes(g), "\"\"\n");
  EXPECT_EQ(g.store().get("notes"), "");
}

}  // namespace

namespace {

TEST(NotesPad, UpAndDownMoveTheCaretBetweenLaidOutLines) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.run("click leftArrowBtncopy3/btn1\nclick leftArrowBtncopy3/btn1\nclick Item_10/itm\n");
  g.run("down backpack/slot1/itemBox\nclick mapMc/notesMc/NextFrameHit/btn1\n");
  g.run("type abcdef\nkey enter\ntype gh\nkey up\ntype X\nkey down\nkey down\ntype Y\nkey up\nkey up\nkey up\ntype Z\n");
  EXPECT_EQ(g.run("get mapMc/notesMc/txtNotes/notes.text\n"), "\"Zab" "X" "cdef\\nghY\"\n");
}

}  // namespace
