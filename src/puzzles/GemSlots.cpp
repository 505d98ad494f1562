#include "puzzles/Puzzles.h"

namespace puzzles {

void addGemSlots(clips::Behaviours&) {}

}  // namespace puzzles
