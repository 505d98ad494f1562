#pragma once
// The stage: the root clip, the display frame and input dispatch.
//
// One display frame (tick), in this order:
//  1. pointer and keyboard events that arrived since the last frame have
//     already been dispatched, each handler to its end (the platform calls
//     the input methods before tick);
//  2. due one-shot timers fire, oldest first, if their clip is in the tree;
//  3. every playing clip advances one frame, parents before children; a clip
//     created during this display frame (by its input, a timer or a frame
//     action) first advances in the next one;
//  4. changed stores are handed to the store writer.
// Drawing follows, by the platform. Everything runs on one thread but the
// store writer's disk work.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clips/Behaviour.h"
#include "clips/Display.h"
#include "clips/Library.h"
#include "clips/Services.h"
#include "clips/Store.h"

namespace clips {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The caret position nearest to a point of the field's own units.
  virtual size_t indexAt(const TextField& field, double lx, double ly) = 0;
  // The caret position one laid-out line up (-1) or down (+1), keeping its
  // place along the line; the start or the end of the text past the edge.
  virtual size_t lineMove(const TextField& field, int dir) = 0;
  // The ink box of each laid-out line, in the field's own units.
  virtual std::vector<Rect> lineBoxes(const TextField& field) = 0;
};

struct Services {
  SoundOut* sound = nullptr;
  LinkOut* links = nullptr;
  TraceOut* trace = nullptr;
  Clipboard* clipboard = nullptr;
  StoreFile* storeFile = nullptr;
  ArtShapes* shapes = nullptr;
  TextMeasure* measure = nullptr;  // optional
};

struct StageOptions {
  double width = 960, height = 640;
  int fps = 32;
  // Faults of content (an unknown label) throw in tests; in play they are
  // traced and the operation is skipped.
  bool strict = false;
};

enum class KeyName { Enter, Backspace, Delete, Left, Right, Up, Down, Home, End, Tab, Copy, Cut, Paste, SelectAll };

class ContentFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Stage {
 public:
  Stage(const Library& library, const Behaviours& behaviours, Services services, StageOptions options = {});
  ~Stage();

  // Creates the root clip; its frame 1 action runs at once.
  void start(const std::string& rootClip);
  Clip& root() const { return *root_; }
  bool started() const { return root_ != nullptr; }

  void tick();
  unsigned tickCount() const { return tick_; }
  // The display frame being made: input between two ticks, and start-up
  // before the first, belong to the frame that the next tick completes.
  unsigned displayFrame() const { return ticking_ ? tick_ : tick_ + 1; }
  const StageOptions& options() const { return options_; }

  // Input, dispatched at once.
  void pointerMove(double x, double y);
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  void key(KeyName key, bool shift = false);
  void textInput(const std::string& utf8);
  void deactivate();

  // The object that would receive pointer input at a stage point; nothing
  // outside the stage takes any.
  DisplayObject* hitTest(double x, double y) const;
  // Whether a click at a stage point would do something: the object hit,
  // or an ancestor, has a click or pointer-down handler and is no blocker.
  bool takesClick(double x, double y) const;
  DisplayObject* find(const std::string& path) const;  // nullptr if absent
  TextField* focus() const;
  void setFocus(TextField* field);

  // Services for behaviours.
  const Library& library() const { return library_; }
  const Behaviours& behaviours() const { return behaviours_; }
  Stores& stores() { return stores_; }
  SoundOut& sound() { return *services_.sound; }
  LinkOut& links() { return *services_.links; }
  TraceOut& trace() { return *services_.trace; }
  TextMeasure* measure() { return services_.measure; }  // null without one
  ArtShapes& shapes() { return *services_.shapes; }
  void fault(const std::string& message);

  // A one-shot timer on game time; it does nothing once owner has left the tree.
  void setTimeout(DisplayObject& owner, double ms, std::function<void()> fn);
  void onDeactivate(const std::string& name, Handler fn);

  // Switches of the root (the tab key never moves focus; these only record
  // what the game asked for).
  bool tabFocus = true;
  bool contextMenu = true;

  // Writes changed stores and waits until they are on disk (at exit; tests).
  void flush() { stores_.flush(); }

 private:
  void dispatch(DisplayObject* target, Pointer kind);
  void updateButtonLooks(DisplayObject* target);
  void advanceTree(Clip& clip);

  const Library& library_;
  const Behaviours& behaviours_;
  Services services_;
  StageOptions options_;
  Stores stores_;
  std::shared_ptr<Clip> root_;
  unsigned tick_ = 0;
  bool ticking_ = false;
  struct Timer {
    unsigned due;
    unsigned order;
    std::weak_ptr<DisplayObject> owner;
    std::function<void()> fn;
  };
  std::vector<Timer> timers_;
  unsigned timerOrder_ = 0;
  std::vector<std::pair<std::string, Handler>> deactivateHandlers_;
  std::weak_ptr<DisplayObject> over_, down_, lit_;
  std::weak_ptr<DisplayObject> focus_;
  bool pointerIsDown_ = false;
};

}  // namespace clips
