// The travel map over the locations: closed on frame 1, open on frame 2 with
// the marker of where the player stands, the tiles, the close button and the
// notes page. The map item's backpack slot opens and closes it by mapOpen.
#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

void addMapTiles(clips::Behaviours& b);
void addNotesPad(clips::Behaviours& b);

namespace {

using clips::Pointer;
using shell::gameRoot;

constexpr int kClosed = 1;
constexpr int kOpen = 2;

class TravelMap : public clips::Behaviour {
 public:
  explicit TravelMap(clips::Clip& c) : Behaviour(c) {
    frame(kClosed, [this] {
      clip.stop();
      gameRoot(*this).mapOpen = false;
      // The notes page stands on frame 2 only: closing the map removes it,
      // and the next opening builds it anew on its tab (frame 1).
    });
    frame(kOpen, [this] {
      auto& root = gameRoot(*this);
      root.mapOpen = true;
      auto& store = root.openStore();
      clip.needClip("mappy").needClip("maps").gotoAndStop(store.get("po").text());
    });
  }
};

// One frame per location, labelled with its code; its bg is the map sheet.
class Marker : public clips::Behaviour {
 public:
  explicit Marker(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] { clip.gotoAndStop(gameRoot(*this).openStore().get("po").text()); });
  }
};

class CloseButton : public clips::Behaviour {
 public:
  explicit CloseButton(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.stop();
      clip.need("btn1").on(Pointer::Click, "b33BP", [this] { b33BP(); });
    });
  }

  void b33BP() { gameRoot(*this).child("mapMc").gotoAndStop(kClosed); }
};

}  // namespace

void addTravelMap(clips::Behaviours& b) {
  clips::BehaviourNeeds map;
  map.minFrames = kOpen;
  map.children = {{"2", "mappy"}, {"2", "notesMc"}, {"2", "xBtnPress"}};
  b.add<TravelMap>("mapMc", map);

  clips::BehaviourNeeds marker;
  marker.minFrames = static_cast<int>(shell::kLocationCodes.size());
  for (const char* code : shell::kLocationCodes) {
    marker.labels.emplace_back(code, 0);
    marker.children.emplace_back(code, "bg");
  }
  b.add<Marker>("map_Mc", marker);

  clips::BehaviourNeeds close;
  close.children = {{"1", "btn1"}};
  b.add<CloseButton>("xBtnPress", close);

  addMapTiles(b);
  addNotesPad(b);
}

}  // namespace inventory
