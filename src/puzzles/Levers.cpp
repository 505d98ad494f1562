#include "puzzles/Puzzles.h"

namespace puzzles {

void addLevers(clips::Behaviours&) {}

}  // namespace puzzles
