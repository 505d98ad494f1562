#include "puzzles/Puzzles.h"

namespace puzzles {

void addBookLock(clips::Behaviours&) {}

}  // namespace puzzles
