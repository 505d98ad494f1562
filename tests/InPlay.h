#pragma once
// Fixtures on the real game: a new game on its own save folder with the
// helpers the room, door and puzzle tests share, and a puzzle's view opened
// by its real opener and left by the real back button.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "GameWorld.h"

class InPlay : public testing::Test {
 protected:
  InPlay() { newGame(); }

  // A new game, at the start room, on a fresh save folder.
  void newGame() {
    g.reset();
    dir = std::make_unique<TempDir>();
    g = std::make_unique<GameWorld>(dir->path);
    g->playToRun();
  }

  void goTo(const std::string& label) { g->root().clip.gotoAndStop(label); }
  // Leaves and comes back, so that every clip on the room is built anew.
  void rebuild(const std::string& label) {
    goTo("menuz");
    goTo(label);
  }
  void tick(int n) { g->run("tick " + std::to_string(n) + "\n"); }
  clips::Clip& zooms() { return g->root().child("zooms"); }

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
  // The room and the view open on it, every clip built anew.
  virtual void show() {
    std::string here = g->label();
    const std::string* view = zooms().currentLabel();
    std::string v = view ? *view : "";
    rebuild(here);
    if (view)
      zooms().gotoAndStop(v);
    else
      zooms().gotoAndStop(1);
  }

  clips::DisplayObject* found(const std::string& path) {
    auto* o = g->stage().find(path);
    if (!o) throw std::runtime_error("nothing at " + path);
    return o;
  }
  clips::Value key(const std::string& k) { return g->store().get(k); }
  std::string info() { return g->root().status.info; }
  int collects() { return g->collectsStarted(); }

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<GameWorld> g;
};

class PuzzleView : public InPlay {
 protected:
  struct Where {
    const char* room = nullptr;    // where the game stands; null: the start
    const char* opener = nullptr;  // the driver line that opens the view
    const char* label = nullptr;   // the view's frame of zooms
    std::string view;              // the view's path, for at() and frameOf()
  };
  explicit PuzzleView(Where w) : where(std::move(w)) {
    if (where.room) goTo(where.room);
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
  // Below the view (below the root when the view's path is empty).
  clips::DisplayObject& at(const std::string& path) {
    return *found(where.view.empty() ? path : where.view + "/" + path);
  }
  int frameOf(const std::string& path) { return at(path).property("frame").number(); }
  clips::Clip& clipAt(const std::string& path) { return static_cast<clips::Clip&>(at(path)); }

  Where where;
};
