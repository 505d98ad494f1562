#include "app/Game.h"

#include "shell/Shell.h"

namespace app {

void addGameBehaviours(clips::Behaviours& b) { shell::addShell(b); }

}  // namespace app
