#pragma once
// A new game standing at a puzzle's room, its view opened by the real opener
// and left by the real back button; the helpers every puzzle test uses.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "GameWorld.h"

class PuzzleView : public testing::Test {
 protected:
  struct Where {
    const char* room = nullptr;    // where the game stands; null: the start
    const char* opener = nullptr;  // the driver line that opens the view
    const char* label = nullptr;   // the view's frame of zooms
    std::string view;              // the view's path, for at() and frameOf()
  };
  explicit PuzzleView(Where w) : where(std::move(w)) {
    g = std::make_unique<GameWorld>(dir.path);
    g->playToRun();
    if (where.room) goTo(where.room);
  }

  void goTo(const std::string& label) { g->root().clip.gotoAndStop(label); }
  // Leaves and comes back, so that every clip on the room is built anew.
  void rebuild(const std::string& label) {
    goTo("menuz");
    goTo(label);
  }
  void open() {
    if (where.room) goTo(where.room);
    g->run(std::string(where.opener) + "\n");
    ASSERT_EQ(g->labelOf("zooms"), where.label);
  }
  void close() { g->run("click zooms/Symbol158/backBtn\n"); }
  void reopen() {
    close();
    open();
  }
  void tick(int n) { g->run("tick " + std::to_string(n) + "\n"); }

  // Puts an item into a backpack slot as its pickup would, shows the place
  // anew, then selects the item with a real press on the slot (unless it is
  // already in hand).
  void hold(const std::string& id, const std::string& name, int slot) {
    auto& s = g->store();
    s.set("slot" + std::to_string(slot), id);
    s.set("slot" + std::to_string(slot) + "Item", name);
    s.set(id, 1);
    show();
    if (!(s.get("hand") == id)) g->run("down backpack/slot" + std::to_string(slot) + "/itemBox\n");
    ASSERT_EQ(s.get("hand"), id);
  }
  // The puzzle's place, every clip on it built anew.
  virtual void show() { rebuild(where.room); }

  // Below the view (below the root when the view's path is empty).
  clips::DisplayObject& at(const std::string& path) {
    return *found(where.view.empty() ? path : where.view + "/" + path);
  }
  int frameOf(const std::string& path) { return at(path).property("frame").number(); }
  clips::Clip& clipAt(const std::string& path) { return static_cast<clips::Clip&>(at(path)); }

  clips::DisplayObject* found(const std::string& path) {
    auto* o = g->stage().find(path);
    if (!o) throw std::runtime_error("nothing at " + path);
    return o;
  }
  clips::Value key(const std::string& k) { return g->store().get(k); }
  std::string info() { return g->root().status.info; }
  int collects() { return g->collectsStarted(); }

  Where where;
  TempDir dir;
  std::unique_ptr<GameWorld> g;
};
