// The main menu, the in-game menu and every button that opens a web page.
#include "shell/GameRoot.h"
#include "shell/Shell.h"

namespace shell {

using clips::Pointer;

namespace {

// Serves three buttons of the main menu. Play goes on with a stored game or starts the intro, and
// the new game button empties the store first.
class MainMenuButtons : public clips::Behaviour {
 public:
  explicit MainMenuButtons(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      gameRoot(*this).openStore();
      clip.need("playBtn1").on(Pointer::Down, "playBtn1Press", [this] { playBtn1Press(); });
      clip.need("newGameBtn").on(Pointer::Down, "newGameBtnPress", [this] { newGameBtnPress(); });
      clip.need("moreGamesBtn1").on(Pointer::Down, "moreGamesBtn1Press", [this] { moreGamesBtn1Press(); });
    });
  }

  void playBtn1Press() {
    GameRoot& root = gameRoot(*this);
    auto& store = root.openStore();
    // Only the presence of "po" counts, not its value: a store without it leads to the intro, a
    // store with it straight to "run".
    root.clip.gotoAndStop(store.get("po").undefined() ? "intro" : "run");
  }

  void newGameBtnPress() {
    GameRoot& root = gameRoot(*this);
    // Emptied before the frame change, so that clips reading the store on the intro find nothing
    // of the old game.
    root.openStore().clear();
    root.clip.gotoAndStop("intro");
  }

  void moreGamesBtn1Press() {
    GameRoot& root = gameRoot(*this);
    root.openLink(root.links.link1, "_blank");
  }
};

// The in-game menu is a two-frame container: these buttons move it.
class MenuOpen : public clips::Behaviour {
 public:
  explicit MenuOpen(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.need("menuBtn").on(Pointer::Down, "menuBtnPress", [this] {
        // The frame to change belongs to the container around this clip, not to the clip itself.
        // Without a parent the press does nothing.
        if (clip.parent()) clip.parent()->gotoAndStop(2);
      });
    });
  }
};

class MenuClose : public clips::Behaviour {
 public:
  explicit MenuClose(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.need("hit2").on(Pointer::Down, "hitPress2", [this] {
        // The status line compares this text with the one it shows on its test frames, so emptying
        // it takes a message down at the next of them instead of after frame 163.
        gameRoot(*this).status.info = "";
        if (clip.parent()) clip.parent()->gotoAndStop(1);
      });
    });
  }
};

// Moves the root itself rather than a parent container. The store is left alone, so Play can pick
// the game up again.
class BackToMainMenu : public clips::Behaviour {
 public:
  explicit BackToMainMenu(clips::Clip& c) : Behaviour(c) {
    frame(1, [this] {
      clip.need("menuBtn").on(Pointer::Down, "menuBtnPress", [this] { gameRoot(*this).clip.gotoAndStop("menuz"); });
    });
  }
};

struct LinkTarget {
  const char* clip;
  const char* button;
  const char* handler;
  // A function, because some addresses are read from the root's links at the time of the press.
  // The lambdas in the rows capture nothing, so they convert to this plain pointer.
  std::string (*address)(const GameRoot&);
  const char* window;
};

std::string storePage(const char* app) { return std::string(VEILCREST_STORE) + "/store/apps/details?id=" + app; }

const LinkTarget kLinks[] = {
    {"Logo2copy", "logo", "logoMOUSE_DOWN", [](const GameRoot& r) { return r.links.link2; }, ""},
    {"helpBtnMc", "wtbtn", "wtbtnPress", [](const GameRoot& r) { return r.links.linkWt; }, "_blank"},
    {"walkthroughBtn", "wtbtn", "wtbtnPress", [](const GameRoot& r) { return r.links.linkForum; }, "_blank"},
    {"Symbol22", "fb", "fbPress", [](const GameRoot&) { return std::string(VEILCREST_SOCIAL1); }, "_blank"},
    {"Symbol23", "tw", "twPress", [](const GameRoot&) { return std::string(VEILCREST_SOCIAL2); }, "_blank"},
    {"knotfoldPromo_20", "fb", "fbPress", [](const GameRoot&) { return storePage(VEILCREST_APP_EDITION); }, "_blank"},
    {"knotfoldPromo_384", "fb", "fbPress", [](const GameRoot&) { return storePage(VEILCREST_APP_SIBLING); }, "_blank"},
};

class LinkButton : public clips::Behaviour {
 public:
  LinkButton(clips::Clip& c, const LinkTarget& target) : Behaviour(c), target_(target) {
    frame(1, [this] {
      clip.need(target_.button).on(Pointer::Down, target_.handler, [this] {
        GameRoot& root = gameRoot(*this);
        root.openLink(target_.address(root), target_.window);
      });
    });
  }

 private:
  const LinkTarget& target_;
};

template <class B>
void addWithChildren(clips::Behaviours& b, const char* name, std::initializer_list<const char*> children) {
  clips::BehaviourNeeds needs;
  // "1" is the frame whose action looks the buttons up, so the list must match the clip.need calls
  // in B's constructor.
  for (auto* c : children) needs.children.emplace_back("1", c);
  b.add<B>(name, needs);
}

}  // namespace

void addMenus(clips::Behaviours& b) {
  addWithChildren<MainMenuButtons>(b, "buttons", {"playBtn1", "newGameBtn", "moreGamesBtn1"});
  addWithChildren<MenuOpen>(b, "buttonMenuPress", {"menuBtn"});
  addWithChildren<MenuClose>(b, "_nonhitcopy76", {"hit2"});
  addWithChildren<BackToMainMenu>(b, "menuBtnPresscopy", {"menuBtn"});
  for (const LinkTarget& target : kLinks) {
    clips::BehaviourNeeds needs;
    needs.children = {{"1", target.button}};
    // The capture refers to the element of kLinks, not to a copy that ends with the loop turn, so
    // it still holds after addMenus returns.
    b.add(target.clip, [&target](clips::Clip& c, const nlohmann::json&) { return std::make_unique<LinkButton>(c, target); },
          needs);
  }
}

}  // namespace shell
