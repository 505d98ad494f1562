#include "inventory/Inventory.h"

namespace inventory {

void addDoors(clips::Behaviours&) {}

}  // namespace inventory
