/*
 * Ties clip.stop() to every frame for Still and to the last one for PlayOnce, then registers both
 * by name.
 */
#include "clips/Standard.h"

namespace clips {

Still::Still(Clip& c) : Behaviour(c) {
  for (int f = 1; f <= c.totalFrames(); ++f) frame(f, [this] { clip.stop(); });
}

PlayOnce::PlayOnce(Clip& c) : Behaviour(c) {
  frame(c.totalFrames(), [this] { clip.stop(); });
}

void addStandardBehaviours(Behaviours& b) {
  b.add<Still>("Still");
  b.add<PlayOnce>("PlayOnce");
}

}  // namespace clips
