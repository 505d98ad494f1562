#pragma once
// Everything the game registers with the clip layer.
#include "clips/Behaviour.h"

namespace app {
void addGameBehaviours(clips::Behaviours& b);
}
