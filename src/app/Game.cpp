/*
 * Passes one behaviour registry through the shell, inventory, orbs and puzzles parts in turn, so
 * each can add its own.
 */
#include "app/Game.h"

#include "inventory/Inventory.h"
#include "orbs/Orbs.h"
#include "puzzles/Puzzles.h"
#include "shell/Shell.h"

namespace app {

void addGameBehaviours(clips::Behaviours& b) {
  shell::addShell(b);
  inventory::addInventory(b);
  orbs::addOrbs(b);
  puzzles::addPuzzles(b);
}

}  // namespace app
