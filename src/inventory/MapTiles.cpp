// The map's tiles: one class per location, alike but for the location code,
// which is the class name after "Tile_" in lower case.
#include <algorithm>
#include <cctype>

#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

namespace {

using clips::Pointer;
using shell::gameRoot;

constexpr const char* kTravelled = "You travelled to a new location!";
constexpr const char* kCrystalBall = "itm18";

constexpr const char* kTileClasses[] = {
    "Tile_A",  "Tile_b",  "Tile_c",  "Tile_d",  "Tile_e",  "Tile_f",  "Tile_g",  "Tile_h",  "Tile_i",  "Tile_j",
    "Tile_k",  "Tile_l",  "Tile_m",  "Tile_n",  "Tile_o",  "Tile_p",  "Tile_q",  "Tile_r",  "Tile_s",  "Tile_t",
    "Tile_u",  "Tile_v",  "Tile_w",  "Tile_x",  "Tile_y",  "Tile_z",  "Tile_AA", "Tile_AB", "Tile_AC", "Tile_AD",
    "Tile_AE", "Tile_AF", "Tile_AG", "Tile_AH", "Tile_AI", "Tile_AJ", "Tile_AK", "Tile_AL", "Tile_AM", "Tile_AN",
    "Tile_AO", "Tile_AP", "Tile_AQ", "Tile_AR", "Tile_AS", "Tile_At", "Tile_AU", "Tile_AV",
};

std::string codeOf(const std::string& tileClass) {
  std::string code = tileClass.substr(std::string("Tile_").size());
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return code;
}

class Tile : public clips::Behaviour {
 public:
  Tile(clips::Clip& c, std::string code) : Behaviour(c), code_(std::move(code)) {
    expose("po", po);
    frame(1, [this] {
      auto& store = gameRoot(*this).openStore();
      po = code_;
      // A hidden tile takes no clicks: only visited rooms can be chosen.
      clip.setVisible(store.get("po" + po) == 1);
      auto& txt = clip.needText("poTxt");
      txt.setText(po);
      txt.setMouseEnabled(false);
      clip.need("tile").on(Pointer::Click, "hitBP", [this] { hitBP(); });
    });
  }

  void hitBP() {
    auto& root = gameRoot(*this);
    auto& store = root.store();
    if (store.get(kCrystalBall).undefined()) return;
    if (!(store.get("po" + po) == 1)) return;
    // An open view belongs to the room being left: a door in it would read
    // the new room's move targets, and it would cover the new room.
    root.child("zooms").gotoAndStop(1);
    root.clip.gotoAndStop(po);
    // Set after the move: arriving at a location empties the status line.
    root.status.info = kTravelled;
    root.child("mapMc").gotoAndStop(1);
  }

  std::string po;

 private:
  std::string code_;
};

}  // namespace

void addMapTiles(clips::Behaviours& b) {
  clips::BehaviourNeeds needs;
  needs.children = {{"1", "tile"}, {"1", "poTxt"}};
  for (const char* name : kTileClasses) {
    std::string code = codeOf(name);
    b.add(name, [code](clips::Clip& c, const nlohmann::json&) { return std::make_unique<Tile>(c, code); }, needs);
  }
}

}  // namespace inventory
