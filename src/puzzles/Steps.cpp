/*
 * Keeps a looping step number in the save store, replacing a stored value that is no usable step
 * with 1.
 */
#include "puzzles/Steps.h"

namespace puzzles {

int storedStep(clips::SaveStore& store, const std::string& key, int count) {
  clips::Value v = store.get(key);
  double n = v.number();
  // The range test comes before the cast, so only values that fit an int reach it; 2.5 fails the
  // last test.
  if (v.isNumber() && n >= 1 && n <= count && n == static_cast<int>(n)) return static_cast<int>(n);
  store.set(key, 1);
  return 1;
}

int stepOn(clips::SaveStore& store, clips::Clip& clip, const std::string& key, int count) {
  // With count 4, step 2 gives 3 and step 4 gives 4 % 4 + 1 = 1.
  int next = storedStep(store, key, count) % count + 1;
  store.set(key, next);
  clip.gotoAndStop(next);
  return next;
}

}  // namespace puzzles
