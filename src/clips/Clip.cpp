// Timelines: frames, child spans and the arrival order stated in Display.h.
#include <algorithm>

#include "clips/Behaviour.h"
#include "clips/Display.h"
#include "clips/Stage.h"

namespace clips {

// The birth frame is kept so that advance() can leave the clip alone during the display frame that
// made it.
Clip::Clip(Stage& stage, std::string name, const ClipDef& def)
    : DisplayObject(stage, Kind::Clip, std::move(name)), def_(&def), bornTick_(stage.displayFrame()) {}

Clip::~Clip() = default;

// Kept out of the constructor because the behaviour may look up the clip's parent, which
// syncChildren sets only after construction. A clip without a behaviour name keeps a null
// behaviour_.
void Clip::attachBehaviour() {
  if (!def_->behaviour.empty()) behaviour_ = stage_.behaviours().make(def_->behaviour, *this, def_->params);
}

// A frame holds one action: a second call for the same frame replaces the first.
void Clip::addFrameScript(int frame, std::function<void()> action) { actions_[frame] = std::move(action); }

void Clip::gotoAndStop(int frame) { moveTo(frame, false); }
void Clip::gotoAndPlay(int frame) { moveTo(frame, true); }
void Clip::gotoAndStop(const std::string& label) { moveToLabel(label, false); }
void Clip::gotoAndPlay(const std::string& label) { moveToLabel(label, true); }

void Clip::moveToLabel(const std::string& label, bool play) {
  auto f = def_->frameOf(label);
  if (!f) {
    stage_.fault("clip '" + path() + "' (" + def_->name + ") has no frame labelled '" + label + "'");
    return;
  }
  moveTo(*f, play);
}

// Both steps stop the clip and clamp at the ends; on the last frame nextFrame only stops it, where
// advance() would wrap to 1.
void Clip::nextFrame() { moveTo(std::min(frame_ + 1, def_->frames), false); }
void Clip::prevFrame() { moveTo(std::max(frame_ - 1, 1), false); }

void Clip::moveTo(int frame, bool play) {
  if (frame < 1 || frame > def_->frames) {
    stage_.fault("clip '" + path() + "' (" + def_->name + ") has no frame " + std::to_string(frame));
    return;
  }
  playing_ = play;
  // Going to the current frame neither repeats its action nor cancels a pending first one.
  if (frame == frame_) return;  // only sets whether it plays
  // If a parent's action sends a newly placed child to frame 5, the child's frame 1 action is
  // dropped and only that of frame 5 runs.
  pending_ = false;             // this move runs the target's action instead
  arrive(frame);
}

// A playing clip of 10 frames goes from 10 back to 1. A single-frame clip never arrives again, so
// its action does not repeat each tick.
void Clip::advance() {
  if (!playing_ || bornTick_ == stage_.displayFrame() || def_->frames == 1) return;
  arrive(frame_ == def_->frames ? 1 : frame_ + 1);
}

// Places the frame 1 children but leaves the action pending; the parent runs it through
// runPendingChildren, after its own action.
void Clip::enterFirstFrame() {
  frame_ = 1;
  pending_ = true;
  syncChildren();
}

void Clip::runFirstArrival() {
  if (!pending_) return;
  pending_ = false;
  // The action may remove this clip from its parent, so a reference is held until the method ends.
  auto keep = shared_from_this();
  unsigned my = arrivals_;
  if (auto it = actions_.find(1); it != actions_.end()) {
    auto action = it->second;
    action();
  }
  if (arrivals_ != my || !inTree_) return;  // moved or removed: that arrival ran the rest
  runPendingChildren();
}

// The order is children first, then this frame's action, then the first actions of new child
// clips, so an action finds its children in place. If the action on frame 3 goes to frame 7, the
// nested call does all of that for 7 and raises arrivals_, and the outer call stops at the check
// below.
void Clip::arrive(int frame) {
  auto keep = shared_from_this();
  frame_ = frame;
  unsigned my = ++arrivals_;
  syncChildren();
  if (auto it = actions_.find(frame); it != actions_.end()) {
    auto action = it->second;  // the action may replace itself
    action();
  }
  if (arrivals_ != my || !inTree_) return;
  runPendingChildren();
}

void Clip::runPendingChildren() {
  // Actions can change children_ during the loop, so it walks a copy and skips those no longer
  // parented here.
  auto snapshot = children_;
  for (auto& c : snapshot) {
    if (c->parent_ != this || c->kind() != Kind::Clip) continue;
    auto& clip = static_cast<Clip&>(*c);
    if (clip.pending_) clip.runFirstArrival();
    if (!inTree_) return;
  }
}

// Interpolates linearly between the keys around the frame: with x = 0 at frame 1 and x = 100 at
// frame 5, frame 2 gives t = 0.25 and x = 25. Outside the keys the nearest end holds. Needs at
// least one key, in rising frame order.
static Key keyAt(const ChildSpan& s, int frame) {
  const auto& keys = s.keys;
  if (keys.size() == 1 || frame <= keys.front().frame) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    if (frame <= keys[i].frame) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      double t = double(frame - a.frame) / double(b.frame - a.frame);
      auto mix = [t](double p, double q) { return p + (q - p) * t; };
      return {frame,          mix(a.x, b.x),           mix(a.y, b.y),          mix(a.rotation, b.rotation),
              mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), mix(a.alpha, b.alpha)};
    }
  }
  return keys.back();
}

// Only the removed object loses its parent; everything below it keeps its own but is marked out of
// the tree, which stops arrivals still running there.
void Clip::detach(DisplayObject& o) {
  o.parent_ = nullptr;
  std::vector<DisplayObject*> stack{&o};
  while (!stack.empty()) {
    DisplayObject* d = stack.back();
    stack.pop_back();
    d->inTree_ = false;
    if (d->kind() == Kind::Clip)
      for (auto& c : static_cast<Clip*>(d)->children_) stack.push_back(c.get());
  }
}

// Rebuilds the child list for frame_. Instances are matched by the address of their span, not by
// name, so a child survives a jump when its span covers both frames. childSpans_ runs parallel to
// children_ and must change with it.
void Clip::syncChildren() {
  std::vector<ObjectPtr> next;
  std::vector<const ChildSpan*> nextSpans;
  std::vector<ObjectPtr> removed;
  // Keep instances whose span still holds this frame.
  std::map<const ChildSpan*, ObjectPtr> kept;
  for (size_t i = 0; i < children_.size(); ++i) {
    const ChildSpan* s = childSpans_[i];
    if (frame_ >= s->from && frame_ <= s->to)
      kept[s] = children_[i];
    else
      removed.push_back(children_[i]);
  }
  for (auto& r : removed) detach(*r);
  std::vector<std::shared_ptr<Clip>> created;
  const Library& lib = stage_.library();
  for (const ChildSpan& s : def_->children) {
    if (frame_ < s.from || frame_ > s.to) continue;
    ObjectPtr obj;
    if (auto it = kept.find(&s); it != kept.end()) {
      obj = it->second;
      // A child marked scripted_ keeps its placement, and one with a single key has nothing to
      // update.
      if (s.keys.size() > 1 && !obj->scripted_) obj->applyKey(keyAt(s, frame_));
    } else {
      // Unnamed children are numbered by their place in the definition: the third span is
      // "instance3" on whatever frame it appears.
      std::string name = s.name.empty() ? "instance" + std::to_string(&s - def_->children.data() + 1) : s.name;
      switch (s.kind) {
        case ChildKind::Clip: {
          auto c = std::make_shared<Clip>(stage_, name, *lib.clip(s.ref));
          created.push_back(c);
          obj = c;
          break;
        }
        case ChildKind::Art: obj = std::make_shared<Art>(stage_, name, *lib.art(s.ref)); break;
        case ChildKind::Button: {
          auto art = [&](const std::string& id) { return id.empty() ? nullptr : lib.art(id); };
          obj = std::make_shared<Button>(stage_, name, art(s.button.up), art(s.button.over), art(s.button.down),
                                         art(s.button.hit));
          break;
        }
        case ChildKind::Text: obj = std::make_shared<TextField>(stage_, name, s.text); break;
      }
      obj->span_ = &s;
      obj->visible_ = s.visible;
      obj->mouse_ = s.mouse;
      obj->applyKey(keyAt(s, frame_));
    }
    obj->parent_ = this;
    obj->inTree_ = inTree_;
    next.push_back(obj);
    nextSpans.push_back(&s);
  }
  children_ = std::move(next);
  childSpans_ = std::move(nextSpans);
  // New clips get their behaviour and frame-1 children only once they stand
  // in the tree, so a behaviour's constructor can find its parent.
  for (auto& c : created) {
    // The behaviour comes before the clip's frame 1 children, so its constructor cannot count on
    // finding them. enterFirstFrame then repeats this for the clips below.
    c->attachBehaviour();
    c->enterFirstFrame();
  }
}

namespace {

// Clips are followed on frame 1, where new ones start. With depth 2, art is prepared for the frame
// itself and two levels of nested clips; the limit also ends the walk if clips contain each other.
void prepareSpan(const Library& lib, ArtShapes& shapes, const ChildSpan& s, int depth) {
  if (!s.visible) return;
  switch (s.kind) {
    case ChildKind::Art:
      if (auto* a = lib.art(s.ref)) shapes.prepare(*a);
      break;
    case ChildKind::Button:
      if (auto* a = lib.art(s.button.up)) shapes.prepare(*a);
      break;
    case ChildKind::Clip:
      if (auto* c = lib.clip(s.ref); c && depth > 0) prepareFrameArt(lib, shapes, *c, 1, depth - 1);
      break;
    case ChildKind::Text: break;
  }
}

}  // namespace

void prepareFrameArt(const Library& lib, ArtShapes& shapes, const ClipDef& def, int frame, int depth) {
  for (auto& s : def.children)
    if (s.from <= frame && frame <= s.to) prepareSpan(lib, shapes, s, depth);
}

// An unknown label is ignored here, unlike in moveToLabel, since nothing moves.
void Clip::prepareFrame(const std::string& label) const {
  if (auto frame = def_->frameOf(label)) prepareFrameArt(stage_.library(), stage_.shapes(), *def_, *frame, 2);
}

// On frame 10 with frames = 5 this covers spans starting on 11 to 15. It does not wrap to frame 1.
void Clip::prepareAhead(int frames) const {
  for (auto& s : def_->children)
    if (s.from > frame_ && s.from <= frame_ + frames) prepareSpan(stage_.library(), stage_.shapes(), s, 2);
}

DisplayObject* Clip::child(const std::string& name) const {
  for (auto& c : children_)
    if (c->name() == name) return c.get();
  return nullptr;
}

// Finds only children present on the current frame; a behaviour that asks on another frame gets a
// ContentFault.
DisplayObject& Clip::need(const std::string& name) const {
  if (auto* c = child(name)) return *c;
  throw ContentFault("clip '" + path() + "' (" + def_->name + ") has no child '" + name + "' on frame " +
                     std::to_string(frame_));
}

Clip& Clip::needClip(const std::string& name) const {
  auto& c = need(name);
  if (c.kind() != Kind::Clip) throw ContentFault("child '" + c.path() + "' is not a clip");
  return static_cast<Clip&>(c);
}

TextField& Clip::needText(const std::string& name) const {
  auto& c = need(name);
  if (c.kind() != Kind::Text) throw ContentFault("child '" + c.path() + "' is not a text field");
  return static_cast<TextField&>(c);
}

// Each visible child's box is carried through its matrix into this clip's coordinates; empty boxes
// are left out of the union.
Rect Clip::localBounds() const {
  Rect r;
  for (auto& c : children_) {
    if (!c->visible()) continue;
    Rect b = c->localBounds();
    if (!b.empty()) r = r.unite(b.through(c->localMatrix()));
  }
  return r;
}

bool Clip::shapeContains(double lx, double ly) const {
  for (auto& c : children_) {
    if (!c->visible()) continue;
    double cx, cy;
    // The point goes the other way, from this clip into the child: with a child moved to x = 100
    // and otherwise unchanged, lx = 130 is tested at 30.
    c->localMatrix().inverse().apply(lx, ly, cx, cy);
    if (c->shapeContains(cx, cy)) return true;
  }
  return false;
}

// The three names below win over behaviour members of the same name. A member that is undefined
// falls through to the display object's own properties.
Value Clip::property(const std::string& name) const {
  if (name == "frame") return frame_;
  if (name == "label") {
    const std::string* l = currentLabel();
    return l ? Value(*l) : Value();
  }
  if (name == "playing") return playing_;
  if (behaviour_) {
    Value v = behaviour_->member(name);
    if (!v.undefined()) return v;
  }
  return DisplayObject::property(name);
}

}  // namespace clips
