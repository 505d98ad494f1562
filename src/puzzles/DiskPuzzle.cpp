#include "puzzles/Puzzles.h"

namespace puzzles {

void addDiskPuzzle(clips::Behaviours&) {}

}  // namespace puzzles
