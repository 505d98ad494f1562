#pragma once
// The display tree: clips (timelines), buttons, art and text fields.
//
// Life of a clip, stated once here and carried out in Clip.cpp:
//  1. Created when its parent arrives at a frame inside its span: it shows
//     frame 1, its own frame-1 children are created with it, and it is
//     marked "pending" until its first-frame action has run.
//  2. Arrival at a frame (by playing or by a move in code):
//       a. the children of the new frame are created, those outside their
//          span removed (removed children never run again);
//       b. the clip's own frame action runs;
//       c. then every child still pending runs its first arrival, in depth
//          order (bottom to top), which recurses into its own children.
//     A move in code runs a–c at once, inside the call. A move to the frame
//     already shown only sets whether the clip plays.
//     A pending child moved to another frame by code drops its pending
//     first-frame action: that move ran the target frame's action instead.
//  3. Removed when its parent leaves its span: it leaves the tree at once,
//     but an action or handler of it that is running finishes (the objects
//     are shared, so it stays valid), and its timers do nothing afterwards.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clips/Library.h"
#include "clips/Value.h"

namespace clips {

class Stage;
class Clip;
class Behaviour;

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Matrix operator*(const Matrix& o) const;  // this applied after o
  Matrix inverse() const;
  void apply(double x, double y, double& ox, double& oy) const;
  static Matrix of(double x, double y, double rotationDeg, double sx, double sy);
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  Rect unite(const Rect& o) const;
  // The upright box around this one carried through m.
  Rect through(const Matrix& m) const;
};

enum class Pointer { Down, Click, Over };

using Handler = std::function<void()>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  enum class Kind { Clip, Button, Art, Text };
  DisplayObject(Stage& stage, Kind kind, std::string name);
  virtual ~DisplayObject() = default;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Stage& stage() const { return stage_; }
  Clip* parent() const { return parent_; }
  bool inTree() const { return inTree_; }
  std::string path() const;  // instance names from the root, joined by '/'

  // Properties. Setting any transform in code takes it away from the
  // timeline's tweening for the rest of this instance's life.
  double x() const { return x_; }
  double y() const { return y_; }
  double rotation() const { return rotation_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  bool mouseEnabled() const { return mouse_; }
  void setX(double v) { x_ = v; scripted_ = true; }
  void setY(double v) { y_ = v; scripted_ = true; }
  void setRotation(double v) { rotation_ = v; scripted_ = true; }
  void setScale(double sx, double sy) { scaleX_ = sx; scaleY_ = sy; scripted_ = true; }
  void setAlpha(double v) { alpha_ = v; scripted_ = true; }
  void setVisible(bool v) { visible_ = v; }
  void setMouseEnabled(bool v) { mouse_ = v; }
  // A blocker takes clicks only to keep them from what lies beneath, so
  // the pointer shows no hand over it.
  bool blocker() const { return blocker_; }
  void setBlocker(bool v) { blocker_ = v; }
  // Width in the parent's units; setting it scales the object to it.
  double width() const;
  void setWidth(double w);

  Matrix localMatrix() const { return Matrix::of(x_, y_, rotation_, scaleX_, scaleY_); }
  Matrix worldMatrix() const;
  // Bounds of what is drawn, in the object's own units.
  virtual Rect localBounds() const = 0;
  // Whether the drawn shape covers this point of the object's own units.
  virtual bool shapeContains(double lx, double ly) const = 0;

  // Pointer handlers, keyed by name so that wiring one twice adds nothing.
  void on(Pointer kind, const std::string& handlerName, Handler fn);
  void off(Pointer kind, const std::string& handlerName);
  bool hasHandler(Pointer kind, const std::string& handlerName) const;
  std::vector<Handler> handlers(Pointer kind) const;

  // A named member for scripts and tests ("get NAME"); behaviours add theirs.
  virtual Value property(const std::string& name) const;

  // Applied by the timeline; does not count as a move in code.
  void applyKey(const Key& k);
  bool scripted() const { return scripted_; }
  const ChildSpan* span() const { return span_; }

 protected:
  friend class Clip;
  friend class Stage;
  Stage& stage_;
  Kind kind_;
  std::string name_;
  Clip* parent_ = nullptr;
  bool inTree_ = false;
  const ChildSpan* span_ = nullptr;
  double x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  bool visible_ = true, mouse_ = true, scripted_ = false, blocker_ = false;
  std::map<Pointer, std::vector<std::pair<std::string, Handler>>> handlers_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Art : public DisplayObject {
 public:
  Art(Stage& stage, std::string name, const ArtDef& art);
  const ArtDef& art() const { return *art_; }
  Rect localBounds() const override { return {0, 0, art_->width, art_->height}; }
  bool shapeContains(double lx, double ly) const override;

 private:
  const ArtDef* art_;
};

class Button : public DisplayObject {
 public:
  enum class Look { Up, Over, Down };
  Button(Stage& stage, std::string name, const ArtDef* up, const ArtDef* over, const ArtDef* down,
         const ArtDef* hit);
  const ArtDef& look() const;  // the art to draw now
  Look state() const { return state_; }
  void setState(Look s) { state_ = s; }
  Rect localBounds() const override;
  bool shapeContains(double lx, double ly) const override;

 private:
  const ArtDef *up_, *over_, *down_, *hit_;
  Look state_ = Look::Up;
};

class TextField : public DisplayObject {
 public:
  TextField(Stage& stage, std::string name, const TextDef& def);
  const std::string& text() const { return text_; }
  // Text that is not UTF-8 is cleaned here and by insert (see Utf8.h).
  void setText(const std::string& t);
  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& s) { style_ = s; ++version_; }
  bool input() const { return input_; }
  bool multiline() const { return multiline_; }
  double boxWidth() const { return w_; }
  double boxHeight() const { return h_; }
  // Bumped whenever what is drawn changes, so layouts can be cached.
  unsigned version() const { return version_; }
  Rect localBounds() const override { return {0, 0, w_, h_}; }
  bool shapeContains(double lx, double ly) const override;
  Value property(const std::string& name) const override;

  // Editing (input fields). Positions are byte offsets at UTF-8 boundaries.
  size_t caret() const { return caret_; }
  size_t anchor() const { return anchor_; }
  bool hasSelection() const { return caret_ != anchor_; }
  void setCaret(size_t pos, bool extend);
  void insert(const std::string& typed);
  void erase(bool forward);
  std::string selected() const;
  void selectAll();
  void moveCaret(int dir, bool extend);  // -1 left, +1 right
  void home(bool extend);
  void end(bool extend);

 private:
  std::string text_;
  TextStyle style_;
  double w_, h_;
  bool input_, multiline_;
  size_t caret_ = 0, anchor_ = 0;
  unsigned version_ = 1;
};

// Tells the drawing back end what a clip's frame shows (and, `depth` clips
// down, what the clips there show first), so that it can get it ready.
void prepareFrameArt(const Library& lib, ArtShapes& shapes, const ClipDef& def, int frame, int depth = 2);

class Clip : public DisplayObject {
 public:
  Clip(Stage& stage, std::string name, const ClipDef& def);
  ~Clip() override;

  const ClipDef& def() const { return *def_; }
  int currentFrame() const { return frame_; }
  int totalFrames() const { return def_->frames; }
  const std::string* currentLabel() const { return def_->labelOf(frame_); }
  bool playing() const { return playing_; }

  // Timeline operations. A move to a frame runs its action at once.
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void nextFrame();  // stays at the last frame
  void prevFrame();  // stays at frame 1

  // The action that runs each time this clip arrives at the frame.
  void addFrameScript(int frame, std::function<void()> action);

  // Tells the drawing back end what the frame would show, or what the
  // timeline brings within `frames` frames, so that it can get it ready.
  void prepareFrame(const std::string& label) const;
  void prepareAhead(int frames) const;

  const std::vector<ObjectPtr>& children() const { return children_; }
  DisplayObject* child(const std::string& name) const;  // nullptr if absent
  // The named child or a loud error: a behaviour addressing a child that
  // the library does not place there is a fault of the library.
  DisplayObject& need(const std::string& name) const;
  Clip& needClip(const std::string& name) const;
  TextField& needText(const std::string& name) const;

  Behaviour* behaviour() const { return behaviour_.get(); }
  template <class B>
  B* as() const { return dynamic_cast<B*>(behaviour_.get()); }

  Rect localBounds() const override;
  bool shapeContains(double lx, double ly) const override;
  Value property(const std::string& name) const override;

  // Used by the stage.
  void advance();  // one display frame of playing
  unsigned bornTick() const { return bornTick_; }
  void attachBehaviour();  // after construction, binds the library class
  void enterFirstFrame();  // creation: frame 1's children, no actions yet
  bool pending() const { return pending_; }
  void runFirstArrival();  // the pending first-frame action, then children

 private:
  void moveToLabel(const std::string& label, bool play);
  void moveTo(int frame, bool play);
  void arrive(int frame);
  void syncChildren();
  void runPendingChildren();
  void detach(DisplayObject& o);

  const ClipDef* def_;
  int frame_ = 1;
  bool playing_ = true;
  bool pending_ = false;
  unsigned bornTick_ = 0;
  unsigned arrivals_ = 0;
  std::map<int, std::function<void()>> actions_;
  std::vector<ObjectPtr> children_;
  std::vector<const ChildSpan*> childSpans_;  // parallel to children_
  std::unique_ptr<Behaviour> behaviour_;
};

}  // namespace clips
