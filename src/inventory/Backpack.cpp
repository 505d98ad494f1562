#include "inventory/Inventory.h"

namespace inventory {

void addBackpack(clips::Behaviours&) {}

}  // namespace inventory

#include "shell/GameRoot.h"

void shell::GameRoot::clearHand() {}
