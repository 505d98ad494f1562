#include "puzzles/Puzzles.h"

namespace puzzles {

void addCandles(clips::Behaviours&) {}

}  // namespace puzzles
