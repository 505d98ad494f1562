#pragma once
// The game shell's behaviours, registered by family.
#include "clips/Behaviour.h"

namespace shell {

void addArrows(clips::Behaviours& b);
void addMenus(clips::Behaviours& b);
void addFilms(clips::Behaviours& b);
void addSoundToggle(clips::Behaviours& b);
void addViews(clips::Behaviours& b);
void addStatusLine(clips::Behaviours& b);
void addHits(clips::Behaviours& b);
void addOpeners(clips::Behaviours& b);

// Every shell behaviour, the game root among them.
void addShell(clips::Behaviours& b);

}  // namespace shell
