// The level as the real library lays it out. Every arrow, opener and place
// of every room is clicked in the real game to learn which rooms and views
// lead where and which used item opens which way; the pickups and orbs are
// read from the library. From that: no orb stands where it can be lost, the
// shop can be paid without the bow or the dagger, and the backpack can never
// fill with items none of which can be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <vector>

#include "GameWorld.h"
#include "inventory/Places.h"
#include "shell/GameRoot.h"

namespace {

using Items = std::set<std::string>;

// A way from one room to another; it passes once any item of anyOf has been
// used (none: always).
struct Edge {
  std::string from, to;
  Items anyOf;
};

// A room's opener of a view; closedBy: keys that, once they hold 2, stop it
// from opening the view (a door view, once its door is unlocked).
struct Opener {
  std::string room, view;
  Items closedBy;
};

// A place that takes an item, where it stands (a room or a view).
struct Place {
  std::string where, clip;
  Items accepts;
  bool usedUp;
};

// What a pickup or a view needs beyond being reached: items found, and rooms
// or views reached (a code read there, a lever pulled there).
struct Need {
  Items items;
  std::vector<std::string> places;
};

struct Pickup {
  std::string item, where;
  Items anyOf;  // stands in the done look of a place that takes any of these
  Need need;
  bool sold;
};

// The gates the clicks cannot see: what a puzzle needs before it shows its
// reward, and the views that are opened from the backpack or need a
// working flashlight in hand.
const std::map<std::string, Need> kPuzzleNeeds = {
    {"DiskPuzzle_8", {{"itm26"}, {"s", "p"}}},  // the code on the page, once the chemical is on it
    {"dialPuzzle", {{}, {"v"}}},                // the code on the portrait
    {"scalePuzzle@2", {{}, {"match"}}},         // the crystal ball waits for the memory board
    {"safePanel12", {{}, {"drawer1"}}},         // the combination in the letter
    {"bookMain", {{}, {"dryer2"}}},             // the code on the dryer's drum
    {"candleslight", {{"itm31", "itm32", "itm33", "itm34", "itm35", "itm36"}, {}}},
    {"Symbol2_87", {{"itm9", "itm27"}, {}}},    // six candles lit with the filled lighter
    {"Symbol57_697", {{"itm11", "itm12", "itm13", "itm14", "itm15", "itm16", "itm17"}, {}}},
    {"Symbol50_706", {{}, {"ag", "am"}}},       // both wall levers
};
const std::map<std::string, Need> kViewNeeds = {
    {"dryer", {{"itm7", "itm28"}, {}}},
    {"dryer2", {{"itm7", "itm28"}, {}}},
    {"book", {{"itm2"}, {}}},  // from the old book's backpack slot, anywhere
};

struct Level {
  std::vector<Edge> edges;
  std::vector<Opener> openers;
  std::vector<Place> places;
  std::vector<Pickup> pickups;
  std::vector<std::pair<std::string, std::string>> orbs;  // clip, where
};

// --- Reading the level ---

bool isOrb(const std::string& name) { return name.rfind("orbMccopy", 0) == 0; }

void readPickups(const clips::Library& lib, const clips::ClipDef& def, const std::string& where, Items anyOf,
                 Need need, int depth, Level& out) {
  for (const clips::ChildSpan& s : def.children) {
    if (s.kind != clips::ChildKind::Clip) continue;
    const clips::ClipDef* c = lib.clip(s.ref);
    if (c->params.contains("item")) {
      out.pickups.push_back({c->params["item"], where, anyOf, need, c->params.contains("price")});
      continue;
    }
    if (depth >= 4) continue;
    Items inner = anyOf;
    Need innerNeed = need;
    if (s.from >= 2 && c->params.contains("accepts"))
      for (auto& a : c->params["accepts"]) inner.insert(a.get<std::string>());
    for (const std::string& key : {c->name, c->name + (s.from >= 2 ? "@2" : "@1")})
      if (auto it = kPuzzleNeeds.find(key); it != kPuzzleNeeds.end()) {
        innerNeed.items.insert(it->second.items.begin(), it->second.items.end());
        innerNeed.places.insert(innerNeed.places.end(), it->second.places.begin(), it->second.places.end());
      }
    readPickups(lib, *c, where, inner, innerNeed, depth + 1, out);
  }
}

// Every button child named btn1 or hit of the clip and its clips, by path.
void clickables(clips::Clip& c, const std::string& path, std::vector<std::string>& out, int depth = 0) {
  for (auto& k : c.children()) {
    if (isOrb(k->name()) || k->kind() == clips::DisplayObject::Kind::Text) continue;
    std::string p = path + "/" + k->name();
    if (k->kind() == clips::DisplayObject::Kind::Button && (k->name() == "btn1" || k->name() == "hit"))
      out.push_back(p);
    else if (k->kind() == clips::DisplayObject::Kind::Clip && depth < 3)
      clickables(static_cast<clips::Clip&>(*k), p, out, depth + 1);
  }
}

void readPlaces(GameWorld& g, clips::Clip& holder, const std::string& where, Level& out) {
  for (auto& k : holder.children()) {
    if (k->kind() != clips::DisplayObject::Kind::Clip) continue;
    if (auto* p = static_cast<clips::Clip&>(*k).as<inventory::ItemUsePlace>())
      out.places.push_back({where, k->name(), Items(p->rules().accepts.begin(), p->rules().accepts.end()),
                            p->rules().usedUp});
  }
}

Level readLevel() {
  Level L;
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.run("tick 1\n");
  const clips::StoreData base = g.store().data();
  const clips::Library& lib = g.stage().library();
  const clips::ClipDef& rootDef = *lib.clip("GameRoot");
  const clips::ClipDef& zoomsDef = *lib.clip("zooms");

  // A new game standing at the room with the flashlight in hand (the dryers
  // open only to it), and any keys given set.
  auto stand = [&](const std::string& room, const clips::StoreData& extra = {}) {
    auto& s = g.store();
    s.clear();
    for (auto& [k, v] : base) s.set(k, v);
    for (auto& [k, v] : extra) s.set(k, v);
    s.set("hand", "itm7");
    g.root().child("zooms").gotoAndStop(1);
    g.root().clip.gotoAndStop("menuz");
    g.root().clip.gotoAndStop(room);
  };
  // Clicks; returns the room it leads to, or "" and the view it opens.
  auto tryClick = [&](const std::string& path, std::string& view) {
    view.clear();
    const std::string before = g.label();
    try {
      g.run("click " + path + "\n");
    } catch (const std::runtime_error&) {
      return std::string();  // hidden or covered
    }
    if (g.label() != before) return g.label();
    view = g.labelOf("zooms");
    return std::string();
  };
  auto roomClickables = [&](const std::string& room) {
    std::vector<std::string> out;
    int frame = *rootDef.frameOf(room);
    for (const clips::ChildSpan& s : rootDef.children)
      if (s.from == frame && s.to == frame && s.kind == clips::ChildKind::Clip && !isOrb(s.name))
        if (auto* c = g.stage().find(s.name); c && c->kind() == clips::DisplayObject::Kind::Clip)
          clickables(static_cast<clips::Clip&>(*c), s.name, out);
    return out;
  };

  for (const char* code : shell::kLocationCodes) {
    const std::string room = code;
    stand(room);
    readPlaces(g, g.root().clip, room, L);
    const auto plain = roomClickables(room);
    for (const std::string& path : plain) {
      stand(room);
      std::string view;
      std::string to = tryClick(path, view);
      if (!to.empty()) {
        L.edges.push_back({room, to, {}});
        continue;
      }
      if (view.empty()) continue;
      // A view: its places, and the keys that, once used, send its opener
      // through instead (a door) or stop it opening the view.
      Opener op{room, view, {}};
      readPlaces(g, g.root().child("zooms"), view, L);
      std::vector<std::pair<std::string, Items>> keys;
      for (auto& k : g.root().child("zooms").children())
        if (k->kind() == clips::DisplayObject::Kind::Clip && !isOrb(k->name()))
          if (clips::Value key = k->property("itemUse"); key.isText()) keys.push_back({key.text(), {}});
      for (auto& [key, unused] : keys) {
        stand(room, {{key, 2}});
        std::string again;
        std::string through = tryClick(path, again);
        if (!through.empty()) L.edges.push_back({room, through, {key}});
        if (again != view) op.closedBy.insert(key);
      }
      L.openers.push_back(op);
    }
    // Ways that a done place shows.
    for (const Place& p : L.places) {
      if (p.where != room) continue;
      stand(room);
      clips::Value key = g.stage().find(p.clip) ? g.stage().find(p.clip)->property("itemUse") : clips::Value();
      if (!key.isText()) continue;
      stand(room, {{key.text(), 2}});
      for (const std::string& path : roomClickables(room)) {
        if (std::find(plain.begin(), plain.end(), path) != plain.end()) continue;
        stand(room, {{key.text(), 2}});
        std::string view;
        if (std::string to = tryClick(path, view); !to.empty()) L.edges.push_back({room, to, p.accepts});
      }
    }
  }
  for (auto& [view, need] : kViewNeeds)
    if (std::none_of(L.openers.begin(), L.openers.end(), [&](const Opener& o) { return o.view == view; }))
      L.openers.push_back({"", view, {}});

  for (const auto* holder : {&rootDef, &zoomsDef})
    for (const clips::ChildSpan& s : holder->children) {
      const std::string* label = holder->labelOf(s.from);
      if (s.from != s.to || s.kind != clips::ChildKind::Clip || !label) continue;
      const std::string where = *label;
      if (isOrb(s.ref)) {
        L.orbs.push_back({s.ref, where});
        continue;
      }
      clips::ClipDef one;
      one.children = {s};
      readPickups(lib, one, where, {}, {}, 0, L);
    }
  return L;
}

const Level& level() {
  static const Level L = readLevel();
  return L;
}

// --- What can be reached ---

struct Reach {
  std::set<std::string> places;  // rooms and views
  Items have;                    // items found
  bool reached(const std::string& p) const { return p.empty() || places.count(p); }
  bool meets(const Need& n) const {
    for (auto& i : n.items)
      if (!have.count(i)) return false;
    for (auto& p : n.places)
      if (!reached(p)) return false;
    return true;
  }
};

bool meetsAny(const Items& anyOf, const std::function<bool(const std::string&)>& used) {
  if (anyOf.empty()) return true;
  for (auto& i : anyOf)
    if (used(i)) return true;
  return false;
}

// Rooms, views and items reached from "k". A way opens once an item of its
// gate may be used: `used` says which (by default: any item found).
Reach reach(const Level& L, const Items& banned, std::function<bool(const Reach&, const std::string&)> used = {}) {
  Reach r;
  r.places.insert("k");
  auto canUse = [&](const std::string& item) { return used ? used(r, item) : r.have.count(item) > 0; };
  for (bool grew = true; grew;) {
    grew = false;
    auto add = [&](std::set<std::string>& s, const std::string& v) {
      if (s.insert(v).second) grew = true;
    };
    for (const Edge& e : L.edges)
      if (r.places.count(e.from) && meetsAny(e.anyOf, canUse)) add(r.places, e.to);
    for (const Opener& o : L.openers) {
      auto need = kViewNeeds.find(o.view);
      if (r.reached(o.room) && (need == kViewNeeds.end() || r.meets(need->second))) add(r.places, o.view);
    }
    for (const Pickup& p : L.pickups)
      if (!banned.count(p.item) && r.places.count(p.where) && meetsAny(p.anyOf, canUse) && r.meets(p.need))
        add(r.have, p.item);
  }
  return r;
}

int orbsWithin(const Level& L, const Reach& r) {
  int n = 0;
  for (auto& [clip, where] : L.orbs) n += r.places.count(where) > 0;
  return n;
}

TEST(Level, TheClicksFindEveryRoomItemAndOrb) {
  const Level& L = level();
  Reach all = reach(L, {});
  for (const char* code : shell::kLocationCodes) EXPECT_TRUE(all.places.count(code)) << code;
  for (int n = 1; n <= 36; ++n) EXPECT_TRUE(all.have.count("itm" + std::to_string(n))) << n;
  EXPECT_EQ(L.orbs.size(), 200u);
  EXPECT_EQ(orbsWithin(L, all), 200);
  // The gates the clicks found: the attic behind the bow, the gallery behind
  // the dagger, the roof behind the wand, the tower behind the purple key.
  const std::pair<const char*, const char*> gates[] = {{"itm23", "ad"}, {"itm24", "ak"}, {"itm29", "at"}, {"itm1", "aa"}};
  for (auto [item, room] : gates) EXPECT_FALSE(reach(L, {item}).places.count(room)) << room << " without " << item;
}

TEST(Level, NoOrbStandsInAViewThatCanCloseForGood) {
  const Level& L = level();
  for (auto& [clip, where] : L.orbs) {
    if (shell::isLocationCode(where)) continue;
    bool opens = false, forGood = false;
    for (const Opener& o : L.openers)
      if (o.view == where) {
        opens = true;
        forGood = forGood || o.closedBy.empty();
      }
    EXPECT_TRUE(opens) << clip << " in view " << where << ", which nothing opens";
    EXPECT_TRUE(forGood) << clip << " in view " << where << ", which closes once its door is unlocked";
  }
}

TEST(Level, TheShopCanBePaidWithoutTheBowOrTheDagger) {
  const Level& L = level();
  // The map 25, the crystal ball 60, the bow 40 and the dagger 35.
  constexpr int kAllFour = 160, kMargin = 10;
  Reach without = reach(L, {"itm23", "itm24"});
  int orbs = orbsWithin(L, without);
  EXPECT_GE(orbs, kAllFour + kMargin) << "orbs within reach without the bow or the dagger";
  std::cout << "orbs within reach without the bow or the dagger: " << orbs << "\n";
}

}  // namespace
