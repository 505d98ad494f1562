#include "orbs/Orbs.h"

namespace orbs {

void addOrbs(clips::Behaviours&) {}

}  // namespace orbs
