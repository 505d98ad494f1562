// A journey by the travel map with a close-up view open: the view closes
// before the new room arrives, so no door reads another room's move table
// and no view covers the new room's arrows.
#include <gtest/gtest.h>

#include <cctype>

#include "GameWorld.h"

namespace {

std::string tileOf(const std::string& code) {
  if (code == "a") return "Tile_A";
  if (code == "at") return "Tile_At";
  std::string t = "Tile_";
  for (char ch : code) t += code.size() == 1 ? ch : static_cast<char>(std::toupper(ch));
  return t;
}

// A game at `room` with the map and the crystal ball, `rooms` visited, and
// `key` (if any) in slot 2.
void standWithMap(GameWorld& g, const std::string& room, std::initializer_list<const char*> rooms,
                  const char* key = nullptr) {
  g.playToRun();
  auto& s = g.store();
  s.set("itm10", 1);
  s.set("slot1", "itm10");
  s.set("slot1Item", "Map");
  s.set("itm18", 1);
  for (const char* r : rooms) s.set(std::string("po") + r, 1);
  if (key) {
    s.set(key, 1);
    s.set("slot2", key);
    s.set("slot2Item", "Key");
  }
  g.root().clip.gotoAndStop("menuz");  // every clip of play built anew
  g.root().clip.gotoAndStop(room);
  g.run("tick 1\n");
}

void travel(GameWorld& g, const std::string& code) {
  g.run("down backpack/slot1/itemBox\nclick mapMc/mappy/" + tileOf(code) + "/tile\n");
  ASSERT_EQ(g.label(), code);
}

// A stage point where the object itself takes the pointer, if any.
std::pair<double, double> aimAt(GameWorld& g, clips::DisplayObject& o) {
  clips::Rect r = o.localBounds();
  for (double ly = r.y + r.h / 2; ly < r.y + r.h; ly += 2)
    for (double lx = r.x; lx < r.x + r.w; lx += 2) {
      double x = 0, y = 0;
      o.worldMatrix().apply(lx, ly, x, y);
      if (g.stage().hitTest(x, y) == &o) return {x, y};
    }
  ADD_FAILURE() << o.path() << " takes the pointer nowhere";
  return {-1, -1};
}

struct DoorCase {
  const char* door;
  const char* room;    // where the door stands
  const char* arrow;   // its door-gated arrow there
  const char* key;
  const char* view;
  const char* clip;    // the door clip in the view
  const char* away;    // a room reached by the map with the view open
  const char* leadsTo;
};

TEST(MapJourney, ClosesAnOpenDoorViewSoTheKeyIsNeitherSpentNorMisled) {
  const DoorCase cases[] = {
      {"gold", "at", "leftArrowBtncopy5", "itm5", "door5", "doorUnlockercopy4", "k", "av"},
      {"silver", "at", "rightArrowcopy3", "itm20", "door20", "doorUnlockercopy5", "ai", "au"},
      {"blue", "am", "leftArrowBtncopy2", "itm3", "door3", "doorUnlockercopy", "a", "aj"},
  };
  for (const DoorCase& c : cases) {
    SCOPED_TRACE(c.door);
    TempDir dir;
    GameWorld g(dir.path);
    standWithMap(g, c.room, {c.room, c.away}, c.key);
    g.run(std::string("click ") + c.arrow + "/btn1\ndown backpack/slot2/itemBox\n");
    ASSERT_EQ(g.labelOf("zooms"), c.view);
    ASSERT_EQ(g.store().get("hand"), c.key);
    clips::DisplayObject* hit = g.stage().find(std::string("zooms/") + c.clip + "/hit");
    auto [dx, dy] = aimAt(g, *hit);

    travel(g, c.away);
    EXPECT_EQ(g.root().child("zooms").currentFrame(), 1);
    EXPECT_EQ(g.stage().find(std::string("zooms/") + c.clip), nullptr);
    // Where the door was, the key opens nothing and stays in hand.
    g.run("click-at " + std::to_string(dx) + " " + std::to_string(dy) + "\n");
    EXPECT_EQ(g.label(), c.away);
    EXPECT_EQ(g.store().get(c.key), 1);
    EXPECT_EQ(g.store().get("hand"), c.key);

    // Back at its own room the door leads where its room's table says.
    travel(g, c.room);
    g.run(std::string("click ") + c.arrow + "/btn1\nclick zooms/" + c.clip + "/hit\n");
    EXPECT_EQ(g.label(), c.leadsTo);
    EXPECT_EQ(g.store().get(c.key), 2);
  }
}

TEST(MapJourney, LeavesNoViewOverTheNewRoomsArrows) {
  TempDir dir;
  GameWorld g(dir.path);
  standWithMap(g, "a", {"a", "k"});
  g.run("click leftArrowBtncopy6/btn1\n");
  ASSERT_EQ(g.labelOf("zooms"), "door14");
  travel(g, "k");
  EXPECT_EQ(g.root().child("zooms").currentFrame(), 1);
  for (const char* arrow : {"leftArrowBtncopy3", "rightArrowcopy"}) {
    clips::DisplayObject* btn = g.stage().find(std::string(arrow) + "/btn1");
    ASSERT_NE(btn, nullptr) << arrow;
    aimAt(g, *btn);  // fails where the view's backdrop still covers it
  }
}

}  // namespace
