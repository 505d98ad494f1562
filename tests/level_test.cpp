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
  bool door = false;  // out of a view, once its key is used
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
  bool hidden;  // shown only once some condition holds (the gem slots: every gem found)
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

// The pickups below def, each with the gates of the clips it stands in: a
// place's done look opens once the place is done, a puzzle's reward once the
// puzzle is solved (a frame after the first).
void readPickups(const clips::Library& lib, const clips::ClipDef& def, const std::string& where, const Items& anyOf,
                 const Need& need, int depth, Level& out) {
  for (const clips::ChildSpan& s : def.children) {
    if (s.kind != clips::ChildKind::Clip) continue;
    Items gate = anyOf;
    Need needs = need;
    if (s.from >= 2 && def.params.contains("accepts"))
      for (auto& a : def.params["accepts"]) gate.insert(a.get<std::string>());
    for (const std::string& key : {def.name, def.name + (s.from >= 2 ? "@2" : "@1")})
      if (auto it = kPuzzleNeeds.find(key); it != kPuzzleNeeds.end()) {
        needs.items.insert(it->second.items.begin(), it->second.items.end());
        needs.places.insert(needs.places.end(), it->second.places.begin(), it->second.places.end());
      }
    const clips::ClipDef* c = lib.clip(s.ref);
    if (c->params.contains("item"))
      out.pickups.push_back({c->params["item"], where, gate, needs, c->params.contains("price")});
    else if (depth < 4)
      readPickups(lib, *c, where, gate, needs, depth + 1, out);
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

// The places standing in holder (and in its clips), by path below it.
void readPlaces(clips::Clip& holder, const std::string& where, Level& out, const std::string& path = "",
                int depth = 0) {
  for (auto& k : holder.children()) {
    if (k->kind() != clips::DisplayObject::Kind::Clip || isOrb(k->name())) continue;
    auto& c = static_cast<clips::Clip&>(*k);
    std::string p = path.empty() ? k->name() : path + "/" + k->name();
    if (auto* place = c.as<inventory::ItemUsePlace>())
      out.places.push_back({where, p, Items(place->rules().accepts.begin(), place->rules().accepts.end()),
                            place->rules().usedUp, static_cast<bool>(place->rules().visibleWhen)});
    else if (depth < 2)
      readPlaces(c, where, out, p, depth + 1);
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

  std::set<std::string> viewsRead;
  for (const char* code : shell::kLocationCodes) {
    const std::string room = code;
    stand(room);
    readPlaces(g.root().clip, room, L);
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
      if (viewsRead.insert(view).second) readPlaces(g.root().child("zooms"), view, L);
      std::vector<std::string> keys;
      for (auto& k : g.root().child("zooms").children())
        if (k->kind() == clips::DisplayObject::Kind::Clip && !isOrb(k->name()))
          if (clips::Value key = k->property("itemUse"); key.isText()) keys.push_back(key.text());
      for (const std::string& key : keys) {
        stand(room, {{key, 2}});
        std::string again;
        std::string through = tryClick(path, again);
        if (!through.empty()) L.edges.push_back({room, through, {key}, true});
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
    if (std::none_of(L.openers.begin(), L.openers.end(), [&v = view](const Opener& o) { return o.view == v; }))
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
};

bool meetsAny(const Items& anyOf, const std::function<bool(const std::string&)>& used) {
  if (anyOf.empty()) return true;
  for (auto& i : anyOf)
    if (used(i)) return true;
  return false;
}

// By default an item counts as used, and as there for what needs it, as
// soon as it is found.
struct Hooks {
  std::function<bool(const Reach&, const std::string&)> used;      // a way or reward gated by it opens
  std::function<bool(const Reach&, const std::string&)> needItem;  // a need of it is met
};

// Rooms, views and items reached from "k", leaving the banned items unfound.
Reach reach(const Level& L, const Items& banned, const Hooks& h = {}) {
  Reach r;
  r.places.insert("k");
  auto found = [&](const std::string& i) { return r.have.count(i) > 0; };
  auto canUse = [&](const std::string& i) { return h.used ? h.used(r, i) : found(i); };
  auto meets = [&](const Need& n) {
    for (auto& i : n.items)
      if (!(h.needItem ? h.needItem(r, i) : found(i))) return false;
    for (auto& p : n.places)
      if (!r.reached(p)) return false;
    return true;
  };
  for (bool grew = true; grew;) {
    grew = false;
    auto add = [&](std::set<std::string>& s, const std::string& v) {
      if (s.insert(v).second) grew = true;
    };
    for (const Edge& e : L.edges)
      if (r.places.count(e.from) && meetsAny(e.anyOf, canUse)) add(r.places, e.to);
    for (const Opener& o : L.openers) {
      auto need = kViewNeeds.find(o.view);
      if (r.reached(o.room) && (need == kViewNeeds.end() || meets(need->second))) add(r.places, o.view);
    }
    for (const Pickup& p : L.pickups)
      if (!banned.count(p.item) && r.places.count(p.where) && meetsAny(p.anyOf, canUse) && meets(p.need))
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

// --- The backpack ---

constexpr int kSlots = 20;

// A use that frees backpack slots: where it is made and what it needs.
struct Use {
  std::string name;
  Items consumes;                   // all of these go at once
  std::vector<std::string> wheres;  // at any of these rooms or views ("": anywhere)
  Items alsoHeld;                   // items it needs in the backpack, which stay
  std::vector<std::string> places;  // rooms or views it needs reached besides
};

// Uses that no place shows: loading the flashlight and the lighter in the
// backpack.
const std::vector<Use> kBackpackUses = {
    {"batteries", {"itm28"}, {""}, {"itm7"}, {}},
    {"fluid", {"itm27"}, {""}, {"itm9"}, {}},
};
// The page takes the bottle only once the barrel has filled it.
const std::map<std::string, std::vector<std::string>> kUseNeeds = {{"keyFind", {"s"}}};

std::vector<Use> usesOf(const Level& L) {
  std::vector<Use> uses;
  // Places side by side that each take one item of a family are one use of
  // the whole family: one holder filled alone opens nothing.
  std::map<std::pair<std::string, Items>, std::vector<std::string>> families;
  for (const Place& p : L.places)
    if (p.usedUp) families[{p.where, p.accepts}].push_back(p.clip);
  for (auto& [key, clips] : families) {
    auto& [where, accepts] = key;
    if (accepts.size() > 1) {
      EXPECT_EQ(clips.size(), accepts.size()) << clips.front() << ": a family takes all its items";
      uses.push_back({clips.front(), accepts, {where}, {}, {}});
      continue;
    }
    for (auto& c : clips) {
      auto extra = kUseNeeds.find(c);
      uses.push_back({c, accepts, {where}, {}, extra == kUseNeeds.end() ? std::vector<std::string>{} : extra->second});
    }
  }
  // The doors: ways out of a view that pass once its key is used.
  std::map<std::string, std::vector<std::string>> doors;
  for (const Edge& e : L.edges)
    if (e.door) doors[*e.anyOf.begin()].push_back(e.from);
  for (auto& [key, rooms] : doors) uses.push_back({"door " + key, {key}, rooms, {}, {}});
  uses.insert(uses.end(), kBackpackUses.begin(), kBackpackUses.end());
  return uses;
}

struct Backpack {
  const Level& L;
  std::vector<Use> uses;
  std::map<std::string, int> consumer;  // item -> the use that takes it

  explicit Backpack(const Level& level) : L(level), uses(usesOf(level)) {
    for (size_t u = 0; u < uses.size(); ++u)
      for (auto& i : uses[u].consumes) consumer[i] = static_cast<int>(u);
  }

  // What is reached with the uses of `done` made, and any other item used as
  // soon as it is found (items that stay: the screwdriver, the lighter).
  Reach reachWith(uint32_t done) const {
    auto isDone = [&](const std::string& item) {
      auto it = consumer.find(item);
      return it != consumer.end() && (done >> it->second & 1);
    };
    Hooks h;
    h.used = [&](const Reach& r, const std::string& item) {
      return consumer.count(item) ? isDone(item) : r.have.count(item) > 0;
    };
    h.needItem = h.used;  // a reward behind a family waits for the whole family placed
    return reach(L, {}, h);
  }

  bool possible(const Use& u, const Reach& r) const {
    return std::any_of(u.wheres.begin(), u.wheres.end(), [&](const std::string& w) { return r.reached(w); }) &&
           std::all_of(u.places.begin(), u.places.end(), [&](const std::string& p) { return r.reached(p); });
  }

  // The most items the backpack can hold, with the uses of `done` made, such
  // that none of them can be used: the player takes everything found but
  // what would make a use possible (a candle once the holders are in reach,
  // the seventh gem that shows the slots, the flashlight beside the
  // batteries).
  int mostHeldUseless(uint32_t done, const Reach& r) const {
    Items held;
    for (auto& i : r.have)
      if (!consumer.count(i) || !(done >> consumer.at(i) & 1)) held.insert(i);
    int leftBehind = 0;
    for (size_t u = 0; u < uses.size(); ++u) {
      const Use& use = uses[u];
      if (done >> u & 1 || !possible(use, r)) continue;
      size_t n = std::count_if(use.consumes.begin(), use.consumes.end(), [&](auto& i) { return held.count(i); });
      if (n == 0) continue;
      bool hidden = std::any_of(L.places.begin(), L.places.end(),
                                [&](const Place& p) { return p.clip == use.name && p.hidden; });
      if (!use.alsoHeld.empty())
        leftBehind += std::all_of(use.alsoHeld.begin(), use.alsoHeld.end(), [&](auto& i) { return held.count(i); });
      else if (hidden)
        leftBehind += n == use.consumes.size();
      else
        leftBehind += static_cast<int>(n);
    }
    return static_cast<int>(held.size()) - leftBehind;
  }

  // Whether the use can be made now: its items found and not yet used, its
  // place reached.
  bool canMake(uint32_t done, size_t u, const Reach& r) const {
    const Use& use = uses[u];
    if (done >> u & 1 || !possible(use, r)) return false;
    auto there = [&](const std::string& i) {
      return r.have.count(i) && (!consumer.count(i) || !(done >> consumer.at(i) & 1));
    };
    return std::all_of(use.consumes.begin(), use.consumes.end(), there) &&
           std::all_of(use.alsoHeld.begin(), use.alsoHeld.end(), there);
  }
};

TEST(Level, NoOrderOfPickupsAndUsesFillsTheBackpackWithUselessItems) {
  const Level& L = level();
  Backpack b(L);
  ASSERT_LE(b.uses.size(), 32u);
  size_t end = 0;
  for (size_t u = 0; u < b.uses.size(); ++u)
    if (b.uses[u].consumes == Items{"itm21"}) end = u;  // Pandora's box on the star floor ends the game
  // Every set of uses that some order of play can make, from none.
  std::set<uint32_t> seen{0};
  std::vector<uint32_t> todo{0};
  int most = 0;
  uint32_t worst = 0;
  while (!todo.empty()) {
    uint32_t done = todo.back();
    todo.pop_back();
    Reach r = b.reachWith(done);
    if (int held = b.mostHeldUseless(done, r); held > most) {
      most = held;
      worst = done;
    }
    for (size_t u = 0; u < b.uses.size(); ++u)
      if (u != end && b.canMake(done, u, r) && seen.insert(done | 1u << u).second) todo.push_back(done | 1u << u);
  }
  // The search reaches the end of the game: the model knows the whole road.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](uint32_t d) { return b.canMake(d, end, b.reachWith(d)); }));
  std::string made;
  for (size_t u = 0; u < b.uses.size(); ++u)
    if (worst >> u & 1) made += " " + b.uses[u].name;
  EXPECT_LT(most, kSlots) << "the backpack fills with items none of which can be used, after:" << made;
  std::cout << "most items held with none usable: " << most << " of " << kSlots << ", after:" << made << " ("
            << seen.size() << " sets of uses)\n";
}

}  // namespace
