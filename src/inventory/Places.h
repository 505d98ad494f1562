#pragma once
// A place that takes the held item: a fixture in a location or a view, a
// candle holder, a candle light, a gem slot. One behaviour; each place's
// constants are its clip's params, its conditions are given at registration.
//
// The clip it binds to: frame 1 is the live look and holds the button `hit`
// (the click area); a step-on place has its done look on frame 2, a play-on
// place animates from frame 1 to its stop frame and shows the frame labelled
// "end" as its done look on later showings.
#include <functional>
#include <string>
#include <vector>

#include "clips/Behaviour.h"
#include "clips/Store.h"

namespace inventory {

using StoreTest = std::function<bool(const clips::SaveStore&)>;

struct PlaceRules {
  std::string doneKey{};               // holds 2 once the place is done
  std::vector<std::string> accepts{};  // `hand` equal to any of these counts
  StoreTest extraCondition{};          // empty: none
  bool usedUp = true;                  // clearHand on success, or the item stays held
  bool collectSound = true;            // played only while musicPlaying
  std::string successText{};
  std::string hintText{};
  int stopFrame = 0;                   // 0: step-on to frame 2; N: play-on, stops at frame N
  StoreTest visibleWhen{};             // empty: always shown; tested once, when built

  bool playsOn() const { return stopFrame > 0; }
};

class ItemUsePlace : public clips::Behaviour {
 public:
  ItemUsePlace(clips::Clip& clip, PlaceRules rules);

  // The click on `hit`.
  virtual void hitBP();

  const PlaceRules& rules() const { return rules_; }
  std::string itemUse;  // the done key's name, set on frame 1

 protected:
  bool holdsAccepted(const clips::SaveStore& store) const;
  void takeDoneStep();

 private:
  void restore();
  PlaceRules rules_;
};

// What a place's params cannot say: conditions on the store.
struct PlaceConditions {
  StoreTest extraCondition{};
  StoreTest visibleWhen{};
};

// Registers `className` as an Item-use place: the done key, the items it
// takes, its texts and its stop frame from the clip's params (usedUp and
// collectSound true unless they say false).
void addPlace(clips::Behaviours& b, const std::string& className, PlaceConditions conditions = {});
// The same reading, for a place class of its own; throws clips::ParamError.
PlaceRules readPlace(const clips::ClipDef& def, const PlaceConditions& conditions);

// Registered by addPlaces beside the nine fixtures: the barrel of the
// chemical chain and the glass case that the two wall levers open.
void addBarrel(clips::Behaviours& b);
void addLeverCheck(clips::Behaviours& b);

}  // namespace inventory
