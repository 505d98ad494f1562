/*
 * Registers the orb clips, bar and read-out with one call.
 */
#include "orbs/Orbs.h"

namespace orbs {

void addOrbs(clips::Behaviours& b) {
  addOrbClips(b);
  addOrbBar(b);
  addOrbReadout(b);
}

}  // namespace orbs
