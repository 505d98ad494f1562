/*
 * Registers the puzzles' behaviours in the registry that is passed in. The nine functions are
 * declared here and defined elsewhere, and addPuzzles runs them all, so a new puzzle needs a
 * declaration and a call there.
 */
#pragma once
// The puzzles: self-contained mini-games on close-up views and in rooms.
#include "clips/Behaviour.h"

namespace puzzles {

void addDiskPuzzle(clips::Behaviours& b);
void addBookLock(clips::Behaviours& b);
void addMemoryBoard(clips::Behaviours& b);
void addBalanceScale(clips::Behaviours& b);
void addDialPuzzle(clips::Behaviours& b);
void addSafe(clips::Behaviours& b);
void addCandles(clips::Behaviours& b);
void addGemSlots(clips::Behaviours& b);
void addLevers(clips::Behaviours& b);

inline void addPuzzles(clips::Behaviours& b) {
  addDiskPuzzle(b);
  addBookLock(b);
  addMemoryBoard(b);
  addBalanceScale(b);
  addDialPuzzle(b);
  addSafe(b);
  addCandles(b);
  addGemSlots(b);
  addLevers(b);
}

}  // namespace puzzles
