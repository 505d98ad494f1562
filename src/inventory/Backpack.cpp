// The backpack on the play bar: twenty slots in two pages of ten, the held
// item, and the two combinations (fluid into the lighter, batteries into the
// flashlight). Every fact lives in the store, so each slot redraws itself
// from its keys whenever it is created.
#include <string>

#include "clips/Params.h"
#include "inventory/Inventory.h"
#include "shell/GameRoot.h"

namespace inventory {

namespace {

using clips::Clip;
using clips::Pointer;
using clips::SaveStore;

constexpr int kSlots = 20;
constexpr int kPage = 10;

constexpr const char* kBook = "itm2";
constexpr const char* kMap = "itm10";
constexpr const char* kLighter = "itm9";
constexpr const char* kFluid = "itm27";
constexpr const char* kFlashlight = "itm7";
constexpr const char* kBatteries = "itm28";

// The combinations' texts, from the slot's params: the names the filled
// items take and what the status line says.
struct CombinationTexts {
  std::string lighterFull, filled, flashlightWorking, loaded, lighterEmpty, noBatteries;
};

CombinationTexts readTexts(const nlohmann::json& params) {
  clips::Params p(params);
  return {p.text("lighterFull"), p.text("filled"),       p.text("flashlightWorking"),
          p.text("loaded"),      p.text("lighterEmpty"), p.text("noBatteries")};
}

std::string slotKey(int n) { return "slot" + std::to_string(n); }

// "empty" for anything that is not an item id, so a damaged save shows an
// empty slot instead of failing on an unknown frame label.
std::string contentOf(const SaveStore& store, const std::string& key) {
  clips::Value v = store.get(key);
  return v.isText() && !v.text().empty() ? v.text() : "empty";
}

bool holding(const SaveStore& store) { return contentOf(store, "hand") != "empty"; }

// The backpack's slot clip, or null when the held-slot number is no slot.
Clip* slotClip(shell::GameRoot& root, const clips::Value& n) {
  if (!n.isNumber() || n.number() < 1 || n.number() > kSlots) return nullptr;
  auto* backpack = dynamic_cast<Clip*>(root.clip.child("backpack"));
  if (!backpack) return nullptr;
  return dynamic_cast<Clip*>(backpack->child(slotKey(static_cast<int>(n.number()))));
}

void showBorder(Clip& slot, int look) { slot.needClip("itemBox").needClip("bord").gotoAndStop(look); }

void showItem(Clip& slot, const std::string& item) { slot.needClip("itemBox").gotoAndStop(item); }
void showNoItem(Clip& slot) { slot.needClip("itemBox").gotoAndStop(1); }

class ItemSlot : public clips::Behaviour {
 public:
  ItemSlot(Clip& c, CombinationTexts texts) : Behaviour(c), texts_(std::move(texts)) {
    expose("n", n);
    expose("slot", slot);
    frame(1, [this] {
      auto& store = shell::gameRoot(*this).openStore();
      slot = slotKey(n);
      auto& box = clip.needClip("itemBox");
      box.gotoAndStop(contentOf(store, slot));
      box.on(Pointer::Over, "slot1MO", [this] { slot1MO(); });
      if (store.get("slotU") == n) showBorder(clip, 2);
      box.on(Pointer::Down, "slot1BP", [this] { slot1BP(); });
    });
  }

  void slot1MO() {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.openStore();
    if (contentOf(store, slot) != "empty") root.status.info = store.get(hoverKey()).display();
  }

  // The first rule that matches runs alone.
  void slot1BP() {
    shell::GameRoot& root = shell::gameRoot(*this);
    auto& store = root.openStore();
    const std::string item = contentOf(store, slot);
    const std::string hand = contentOf(store, "hand");

    if (item == kBook) {
      root.child("zooms").gotoAndStop("book");
    } else if (item == kMap) {
      root.child("mapMc").gotoAndStop(root.mapOpen == true ? 1 : 2);
    } else if (item == kLighter && hand == kFluid && !(store.get("fluid") == 1)) {
      clip.needClip("itemBox").needClip("itm9").gotoAndStop(2);
      store.set("fluid", 1);
      store.set(hoverKey(), texts_.lighterFull);
      root.status.info = texts_.filled;
      clearHand(root);
    } else if (item == kFlashlight && hand == kBatteries && !(store.get("batteries") == 1)) {
      store.set("batteries", 1);
      store.set(hoverKey(), texts_.flashlightWorking);
      root.status.info = texts_.loaded;
      clearHand(root);
    } else if (holding(store) && item == "empty") {
      moveHeldHere(store);
    } else if (holding(store) && item == hand) {
      showBorder(clip, 1);
      store.set("slotU", 0);
      store.set(hoverKey(), store.get("handN"));
      store.set("hand", "empty");
    } else if (!holding(store) && item != "empty") {
      if (item == kLighter && !(store.get("fluid") == 1)) {
        root.status.info = texts_.lighterEmpty;
      } else if (item == kFlashlight && !(store.get("batteries") == 1)) {
        root.status.info = texts_.noBatteries;
      } else {
        select(store, item);
      }
    } else if (holding(store)) {
      // Switching skips the fluid and battery tests on purpose.
      if (Clip* held = slotClip(root, store.get("slotU"))) showBorder(*held, 1);
      select(store, item);
    }
  }

  int n = 0;
  std::string slot;

 private:
  const CombinationTexts texts_;
  std::string hoverKey() const { return slot + "Item"; }

  void select(SaveStore& store, const std::string& item) {
    store.set("slotU", n);
    store.set("hand", item);
    store.set("handN", store.get(hoverKey()));
    showBorder(clip, 2);
  }

  void moveHeldHere(SaveStore& store) {
    const clips::Value from = store.get("slotU");
    Clip* source = slotClip(shell::gameRoot(*this), from);
    const std::string hand = contentOf(store, "hand");
    if (source) {
      showNoItem(*source);
      store.set(slotKey(static_cast<int>(from.number())), "empty");
    }
    store.set(slot, hand);
    showItem(clip, hand);
    if (source) showBorder(*source, 1);
    showBorder(clip, 1);
    store.set(hoverKey(), store.get("handN"));
    store.set("hand", "empty");
    store.set("slotU", 0);
  }
};

class Backpack : public clips::Behaviour {
 public:
  explicit Backpack(Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.need("arrow2").setVisible(false);
      clip.need("arrow1").on(Pointer::Click, "b33BP", [this] { b33BP(); });
      clip.need("arrow2").on(Pointer::Click, "b331BP", [this] { b331BP(); });
      // Before the slots' own first actions, which read their number.
      for (int n = 1; n <= kSlots; ++n) clip.needClip(slotKey(n)).as<ItemSlot>()->n = n;
    });
  }

  void b33BP() {
    swapPages();
    clip.need("arrow1").setVisible(false);
    clip.need("arrow2").setVisible(true);
  }

  void b331BP() {
    clip.need("arrow2").setVisible(false);
    clip.need("arrow1").setVisible(true);
    swapPages();
  }

 private:
  // Slots k and k + 10 stand at one height, the second page off the bar.
  void swapPages() {
    for (int k = 1; k <= kPage; ++k) {
      auto& a = clip.need(slotKey(k));
      auto& b = clip.need(slotKey(k + kPage));
      double x = a.x();
      a.setX(b.x());
      b.setX(x);
    }
  }
};

// A picture of an item that shows its second frame once the store's `full`
// key says it was filled: the lighter with fluid, the bottle with chemical.
class FilledPicture : public clips::Behaviour {
 public:
  FilledPicture(Clip& c, const char* full) : Behaviour(c) {
    frame(1, [this, full] {
      if (shell::gameRoot(*this).openStore().get(full) == 1) clip.nextFrame();
      clip.stop();
    });
  }
};

// The flashlight looks the same loaded or not.
class Flashlight : public clips::Behaviour {
 public:
  explicit Flashlight(Clip& c) : Behaviour(c) {
    frame(1, [this] { clip.stop(); });
  }
};

}  // namespace

void addBackpack(clips::Behaviours& b) {
  clips::BehaviourNeeds backpack;
  backpack.children = {{"1", "arrow1"}, {"1", "arrow2"}};
  for (int n = 1; n <= kSlots; ++n) {
    backpack.children.emplace_back("1", slotKey(n));
    backpack.childClasses.emplace_back(slotKey(n), "itemSlot");
  }
  b.add<Backpack>("backpack", backpack);

  clips::BehaviourNeeds slot;
  slot.children = {{"1", "itemBox"}};
  b.addReading<ItemSlot>("itemSlot", readTexts, slot);

  clips::BehaviourNeeds can;
  can.minFrames = 2;
  struct Filled {
    const char* picture;
    const char* full;
  };
  for (const Filled& f : {Filled{"gasCan", "fluid"}, Filled{"i26", "chemical"}}) {
    const char* full = f.full;
    b.add(f.picture, [full](Clip& c, const nlohmann::json&) { return std::make_unique<FilledPicture>(c, full); }, can);
  }
  b.add<Flashlight>("i7");
}

void clearHand(shell::GameRoot& root) {
  auto& store = root.openStore();
  const clips::Value held = store.get("slotU");
  if (!held.isNumber() || held.number() < 1 || held.number() > kSlots) return;
  store.set(slotKey(static_cast<int>(held.number())), "empty");
  store.set("hand", "empty");
  store.set("handN", 0);
  if (clips::Clip* slot = slotClip(root, held)) {
    showNoItem(*slot);
    showBorder(*slot, 1);
  }
  store.set("slotU", 0);
}

}  // namespace inventory
