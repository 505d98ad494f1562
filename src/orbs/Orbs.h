#pragma once
// The orbs, the orb bar with its holder, and the orb read-out.
#include <string>

#include "clips/Behaviour.h"

namespace orbs {

constexpr int kOrbClips = 200;

// The library name of orb clip n (1..200) and the save key it holds.
std::string orbClipName(int n);
std::string orbKeyOf(int n);

void addOrbs(clips::Behaviours& b);

// By family, for addOrbs.
void addOrbClips(clips::Behaviours& b);
void addOrbBar(clips::Behaviours& b);
void addOrbReadout(clips::Behaviours& b);

}  // namespace orbs
