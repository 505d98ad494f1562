#pragma once
// Generic classes for clips made only of art and frames.
#include "clips/Behaviour.h"

namespace clips {

// Rests on every frame it arrives at, until something moves it.
class Still : public Behaviour {
 public:
  explicit Still(Clip& c);
};

// Plays through once and rests on its last frame.
class PlayOnce : public Behaviour {
 public:
  explicit PlayOnce(Clip& c);
};

void addStandardBehaviours(Behaviours& b);

}  // namespace clips
