// A new game played from "k" through everything the backpack, items,
// places, doors, map and orbs allow, by clicks through the real hit test.
#include <gtest/gtest.h>

#include "Road.h"

namespace {

TEST(Road, ANewGamePlaysThroughItemsPlacesDoorsShopMapAndOrbs) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  Road r(g);
  auto& s = g.store();
  r.collectOrbs("");

  // The sacred jar first, so that orbs count from here on.
  r.walkTo("f");
  r.orbs = 0;
  r.openView("ZoomHit/btn1");
  r.cmd("click zooms/Item_19/itm");
  EXPECT_EQ(s.get("itm19"), 1);
  EXPECT_TRUE(g.stage().find("obar")->visible());
  r.collectOrbs("zooms");
  r.back();
  r.collectOrbs("");

  r.walkTo("h");
  r.cmd("click Item_6/itm");
  r.walkTo("i");
  r.cmd("click Item_10/itm");
  r.walkTo("c");
  r.cmd("click Item_8/itm");
  r.walkTo("m");
  r.cmd("click Item_7/itm");
  for (const char* item : {"itm6", "itm10", "itm8", "itm7"}) EXPECT_NE(r.slotOf(item), 0) << item;

  // Plunger on the toilet, screwdriver on the drain.
  r.walkTo("b");
  r.openView("ZoomHitcopy/btn1");
  r.hold("itm8");
  r.cmd("click zooms/toiletMc/hit");
  r.cmd("click zooms/toiletMc/Item_25/itm");
  r.back();
  r.openView("_btnPresss1copy3/btn1");
  r.hold("itm6");
  r.cmd("click zooms/sink/hit");
  r.cmd("click zooms/sink/Item_1/itm");
  r.back();
  EXPECT_EQ(s.get("itm8"), 2);
  EXPECT_NE(r.slotOf("itm1"), 0);

  // Sharp metal on the loose cover: batteries, into the flashlight.
  r.walkTo("l");
  r.hold("itm25");
  r.cmd("click removepanel2/hit");
  r.cmd("click removepanel2/Item_28/itm");
  r.hold("itm28");
  r.press("itm7");
  EXPECT_EQ(s.get("batteries"), 1);
  r.hold("itm7");

  // The flashlight held at the dryers.
  r.walkTo("e");
  r.cmd("click zoomHit/hit");
  ASSERT_EQ(g.labelOf("zooms"), "dryer");
  r.collectOrbs("zooms");
  r.cmd("click zooms/Item_27/itm");
  r.back();
  r.cmd("click zoomHitcopy/hit");
  ASSERT_EQ(g.labelOf("zooms"), "dryer2");
  r.collectOrbs("zooms");
  r.cmd("click zooms/Item_11/itm");
  r.back();

  // Every room of the ground floor for its orbs.
  for (const char* room : {"a", "b", "c", "d", "g", "j", "k", "l", "m", "e", "f", "h", "i"}) r.walkTo(room);

  // First floor: the lighter filled, the bottle filled at the barrel, the page.
  r.walkTo("o");
  r.cmd("click i9/itm");
  r.hold("itm27");
  r.press("itm9");
  EXPECT_EQ(s.get("fluid"), 1);
  r.walkTo("r");
  r.cmd("click Item_26/itm");
  r.walkTo("s");
  r.hold("itm26");
  r.cmd("click fillBottle/hit");
  EXPECT_EQ(s.get("chemical"), 1);
  r.walkTo("p");
  r.hold("itm26");
  r.cmd("click keyFind/hit");
  EXPECT_EQ(s.get("itm26"), 2);
  for (const char* room : {"n", "o", "r", "s"}) r.walkTo(room);

  // The shop: the crystal ball for 60 orbs.
  r.walkTo("n");
  int before = static_cast<int>(s.get("orbCount").number());
  EXPECT_EQ(before, r.orbs);
  ASSERT_GE(before, 60);
  r.openView("_btnPresss1copy10_478/btn1");
  r.shot("shop");
  r.cmd("click zooms/Item_18copy/itm");
  EXPECT_EQ(s.get("itm18"), 1);
  EXPECT_EQ(s.get("orbCount"), before - 60 + (r.orbs - before));
  r.back();

  // The purple door opens for good with its key.
  r.hold("itm11");
  r.shot("playbar");
  r.walkTo("u");
  r.cmd("click leftArrowBtncopy7/btn1");
  ASSERT_EQ(g.labelOf("zooms"), "door1");
  r.hold("itm1");
  r.cmd("click zooms/doorUnlockercopy2/hit");
  EXPECT_EQ(g.label(), "aa");
  EXPECT_EQ(s.get("itm1"), 2);
  EXPECT_EQ(r.slotOf("itm1"), 0);

  // The map, with the crystal ball, carries the player back to the start.
  r.press("itm10");
  ASSERT_EQ(g.run("frame mapMc\n"), "{\"frame\": 2, \"label\": null}\n");
  std::string tile;
  for (auto& c : static_cast<clips::Clip*>(g.stage().find("mapMc/mappy"))->children())
    if (c->property("po") == "k") tile = c->name();
  ASSERT_FALSE(tile.empty());
  r.shot("map");
  r.cmd("click mapMc/mappy/" + tile + "/tile");
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.root().status.info, "You travelled to a new location!");

  // What the store holds at the end.
  EXPECT_EQ(s.get("po"), "k");
  for (const char* used : {"itm1", "itm8", "itm25", "itm26"}) EXPECT_EQ(s.get(used), 2) << used;
  for (const char* kept : {"itm6", "itm7", "itm9", "itm10", "itm11", "itm18", "itm19", "itm27", "itm28"})
    EXPECT_EQ(s.get(kept), 1) << kept;
  EXPECT_EQ(s.get("orbCount"), r.orbs - 60);
  int visited = 0;
  for (auto& l : kMoves) visited += s.get(std::string("po") + l.code) == 1;
  EXPECT_GE(visited, 21);
}

}  // namespace
