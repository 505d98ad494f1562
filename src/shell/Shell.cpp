/*
 * Fills one behaviour registry for the whole game: the standard clip behaviours first, then the
 * game root, then each shell family.
 */
#include "shell/Shell.h"

#include "clips/Standard.h"
#include "shell/GameRoot.h"

namespace shell {

void addShell(clips::Behaviours& b) {
  clips::addStandardBehaviours(b);
  b.add("GameRoot", [](clips::Clip& c, const nlohmann::json& p) { return std::make_unique<GameRoot>(c, p); },
        GameRoot::needs());
  addArrows(b);
  addMenus(b);
  addFilms(b);
  addSoundToggle(b);
  addViews(b);
  addStatusLine(b);
  addHits(b);
  addOpeners(b);
}

}  // namespace shell
