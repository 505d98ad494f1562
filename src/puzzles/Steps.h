#pragma once
// A clip that shows one of `count` steps, 1 to count, each kept under the
// clip's own save key: the disks and the book's blocks.
#include <string>

#include "clips/Display.h"
#include "clips/Store.h"

namespace puzzles {

// The step the key holds. A key that holds none (a save edited by hand)
// would leave its clip stuck for good; it starts again from 1.
int storedStep(clips::SaveStore& store, const std::string& key, int count);

// One step on, after count back to 1: stored, and shown on the clip.
int stepOn(clips::SaveStore& store, clips::Clip& clip, const std::string& key, int count);

}  // namespace puzzles
