#include "puzzles/Puzzles.h"

namespace puzzles {

void addBalanceScale(clips::Behaviours&) {}

}  // namespace puzzles
