#include "puzzles/Puzzles.h"

namespace puzzles {

void addDialPuzzle(clips::Behaviours&) {}

}  // namespace puzzles
