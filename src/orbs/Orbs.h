#pragma once
// The orbs, the orb bar with its holder, and the orb read-out.
#include "clips/Behaviour.h"

namespace orbs {
void addOrbs(clips::Behaviours& b);
}
