#pragma once
// Plays the real game by clicks: routes through the rooms by their arrows,
// collects orbs on the way, holds items from the backpack.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "GameWorld.h"
#include "MoveTable.h"

const std::map<std::string, std::pair<std::string, const char*>> kArrows = {
    // arrow: direction, the key that must hold 2 for it to pass (or none)
    {"leftArrowBtncopy9", {"up", nullptr}},    {"leftArrowBtncopy3", {"left", nullptr}},
    {"rightArrowcopy", {"right", nullptr}},    {"leftArrowBtncopy8", {"down", nullptr}},
    {"leftArrowBtncopy7", {"up", "itm1"}},     {"leftArrowBtncopy5", {"up", "itm5"}},
    {"leftArrowBtncopy6", {"up", "itm14"}},    {"leftArrowBtncopy4", {"left", "itm4"}},
    {"rightArrowcopy2", {"right", "itm4"}},    {"rightArrowcopy3", {"right", "itm20"}},
    {"leftArrowBtncopy2", {"down", "itm3"}},
};

// Ways up that stand inside a place's done look: the place's key holds 2
// once it is done.
const std::map<std::string, std::tuple<std::string, std::string, std::string>> kInnerWays = {
    {"w", {"lightKillEye/leftArrowBtncopy9", "itm23", "ad"}},
    {"ac", {"unlockPuzzle/leftArrowBtncopy9", "itm22", "ai"}},
    {"ah", {"ghostKill/leftArrowBtncopy9", "itm24", "an"}},
    {"an", {"iceCrystal/leftArrowBtncopy9", "itm29", "at"}},
};

struct Road {
  explicit Road(GameWorld& world) : g(world) {}
  GameWorld& g;
  int orbs = 0;

  std::string cmd(const std::string& c) { return g.run(c + "\n"); }

  // The arrows the library puts on each location frame, from which a route
  // is planned; only arrows that pass now are used.
  std::vector<std::pair<std::string, std::string>> exits(const Move& loc) {
    std::vector<std::pair<std::string, std::string>> out;
    int frame = *g.stage().library().clip("GameRoot")->frameOf(loc.code);
    for (auto& s : g.stage().library().clip("GameRoot")->children) {
      auto it = kArrows.find(s.name);
      if (it == kArrows.end() || s.from != frame || s.to != frame) continue;
      if (it->second.second && !(g.store().get(it->second.second) == 2)) continue;
      const std::string& d = it->second.first;
      out.emplace_back(s.name, loc.toward(d));
    }
    if (auto it = kInnerWays.find(loc.code); it != kInnerWays.end() && g.store().get(std::get<1>(it->second)) == 2)
      out.emplace_back(std::get<0>(it->second), std::get<2>(it->second));
    return out;
  }


  void walkTo(const std::string& target) {
    std::map<std::string, std::pair<std::string, std::string>> via;  // room -> (from, arrow)
    std::deque<std::string> todo{g.label()};
    via[g.label()] = {"", ""};
    while (!todo.empty() && !via.count(target)) {
      std::string here = todo.front();
      todo.pop_front();
      for (auto& [arrow, there] : exits(moveAt(here)))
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

