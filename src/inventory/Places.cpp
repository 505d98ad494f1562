#include "inventory/Inventory.h"

namespace inventory {

void addPlaces(clips::Behaviours&) {}

}  // namespace inventory
