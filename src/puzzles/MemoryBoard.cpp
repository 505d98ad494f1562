#include "puzzles/Puzzles.h"

namespace puzzles {

void addMemoryBoard(clips::Behaviours&) {}

}  // namespace puzzles
