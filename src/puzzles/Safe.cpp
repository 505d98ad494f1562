#include "puzzles/Puzzles.h"

namespace puzzles {

void addSafe(clips::Behaviours&) {}

}  // namespace puzzles
