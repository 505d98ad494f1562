#pragma once
// The inventory's behaviours: backpack and held item, items and the shop,
// the places that take items, the locked doors, the travel map.
#include "clips/Behaviour.h"
#include "shell/GameRoot.h"

namespace inventory {

// Empties the held item's slot and puts nothing in hand.
void clearHand(shell::GameRoot& root);

void addBackpack(clips::Behaviours& b);
void addItems(clips::Behaviours& b);
void addPlaces(clips::Behaviours& b);
void addDoors(clips::Behaviours& b);
void addTravelMap(clips::Behaviours& b);

inline void addInventory(clips::Behaviours& b) {
  addBackpack(b);
  addItems(b);
  addPlaces(b);
  addDoors(b);
  addTravelMap(b);
}

}  // namespace inventory
