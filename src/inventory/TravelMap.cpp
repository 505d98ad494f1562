#include "inventory/Inventory.h"

namespace inventory {

void addTravelMap(clips::Behaviours&) {}

}  // namespace inventory
