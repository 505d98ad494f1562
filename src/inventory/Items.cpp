#include "inventory/Inventory.h"

namespace inventory {

void addItems(clips::Behaviours&) {}

}  // namespace inventory
