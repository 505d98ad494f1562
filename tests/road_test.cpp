// A new game played from "k" through everything the backpack, items,
// places, doors, map and orbs allow, by clicks through the real hit test.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "GameWorld.h"

namespace {

const std::map<std::string, std::pair<std::string, const char*>> kArrows = {
    // arrow: direction, the key that must hold 2 for it to pass (or none)
    {"leftArrowBtncopy9", {"up", nullptr}},    {"leftArrowBtncopy3", {"left", nullptr}},
    {"rightArrowcopy", {"right", nullptr}},    {"leftArrowBtncopy8", {"down", nullptr}},
    {"leftArrowBtncopy7", {"up", "itm1"}},     {"leftArrowBtncopy5", {"up", "itm5"}},
    {"leftArrowBtncopy6", {"up", "itm14"}},    {"leftArrowBtncopy4", {"left", "itm4"}},
    {"rightArrowcopy2", {"right", "itm4"}},    {"rightArrowcopy3", {"right", "itm20"}},
    {"leftArrowBtncopy2", {"down", "itm3"}},
};

struct Road {
  explicit Road(GameWorld& world) : g(world) {}
  GameWorld& g;
  int orbs = 0;

  std::string cmd(const std::string& c) { return g.run(c + "\n"); }

  // The arrows the library puts on each location frame, from which a route
  // is planned; only arrows that pass now are used.
  std::vector<std::pair<std::string, std::string>> exits(const shell::Location& loc) {
    std::vector<std::pair<std::string, std::string>> out;
    int frame = *g.stage().library().clip("GameRoot")->frameOf(loc.code);
    for (auto& s : g.stage().library().clip("GameRoot")->children) {
      auto it = kArrows.find(s.name);
      if (it == kArrows.end() || s.from != frame || s.to != frame) continue;
      if (it->second.second && !(g.store().get(it->second.second) == 2)) continue;
      const std::string& d = it->second.first;
      out.emplace_back(s.name, d == "up" ? loc.up : d == "left" ? loc.left : d == "right" ? loc.right : loc.down);
    }
    return out;
  }

  const shell::Location& location(const std::string& code) {
    for (auto& l : shell::kLocations)
      if (code == l.code) return l;
    throw std::runtime_error("no location " + code);
  }

  void walkTo(const std::string& target) {
    std::map<std::string, std::pair<std::string, std::string>> via;  // room -> (from, arrow)
    std::deque<std::string> todo{g.label()};
    via[g.label()] = {"", ""};
    while (!todo.empty() && !via.count(target)) {
      std::string here = todo.front();
      todo.pop_front();
      for (auto& [arrow, there] : exits(location(here)))
        if (!via.count(there)) {
          via[there] = {here, arrow};
          todo.push_back(there);
        }
    }
    ASSERT_TRUE(via.count(target)) << "no way to " << target;
    std::vector<std::string> steps;
    for (std::string at = target; !via[at].first.empty(); at = via[at].first) steps.push_back(via[at].second);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
      cmd("click " + *it + "/btn1");
      collectOrbs("");
    }
    ASSERT_EQ(g.label(), target);
  }

  // Clicks every orb still waiting on the location or the open view.
  void collectOrbs(const std::string& under) {
    auto* parent = under.empty() ? &g.stage().root() : static_cast<clips::Clip*>(g.stage().find(under));
    std::vector<std::string> names;
    for (auto& c : parent->children())
      if (c->name().rfind("orbMccopy", 0) == 0 && static_cast<clips::Clip&>(*c).currentFrame() == 1)
        names.push_back(c->name());
    bool counting = g.store().get("itm19") == 1;
    for (auto& n : names) {
      std::string path = (under.empty() ? "" : under + "/") + n;
      cmd("click " + path + "/orb");
      if (!counting) continue;
      ++orbs;
      EXPECT_EQ(static_cast<clips::Clip*>(g.stage().find(path))->currentFrame(), 2) << path << " at " << g.label();
    }
  }

  void openView(const std::string& opener) {
    cmd("click " + opener);
    collectOrbs("zooms");
  }
  void back() { cmd("click zooms/Symbol158/backBtn"); }
  // With VEILCREST_SHOTS set, pictures of the road for a look.
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("VEILCREST_SHOTS")) cmd(std::string("tick 40\nscreenshot ") + dir + "/road-" + name + ".png");
  }

  int slotOf(const std::string& item) {
    for (int n = 1; n <= 20; ++n)
      if (g.store().get("slot" + std::to_string(n)) == item) return n;
    return 0;
  }

  // Presses the item's slot, turning the page first if it is on the other one.
  void press(const std::string& item) {
    int n = slotOf(item);
    ASSERT_NE(n, 0) << item << " is not in the backpack";
    bool secondPage = g.stage().find("backpack/arrow2")->visible();
    if ((n > 10) != secondPage) cmd(std::string("click backpack/") + (secondPage ? "arrow2" : "arrow1"));
    cmd("down backpack/slot" + std::to_string(n) + "/itemBox");
  }
  void hold(const std::string& item) {
    if (!(g.store().get("hand") == item)) press(item);
    ASSERT_EQ(g.store().get("hand"), item);
  }
};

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
  EXPECT_EQ(g.root().info, "You travelled to a new location!");

  // What the store holds at the end.
  EXPECT_EQ(s.get("po"), "k");
  for (const char* used : {"itm1", "itm8", "itm25", "itm26"}) EXPECT_EQ(s.get(used), 2) << used;
  for (const char* kept : {"itm6", "itm7", "itm9", "itm10", "itm11", "itm18", "itm19", "itm27", "itm28"})
    EXPECT_EQ(s.get(kept), 1) << kept;
  EXPECT_EQ(s.get("orbCount"), r.orbs - 60);
  int visited = 0;
  for (auto& l : shell::kLocations) visited += s.get(std::string("po") + l.code) == 1;
  EXPECT_GE(visited, 21);
}

}  // namespace
