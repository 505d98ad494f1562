/*
 * Runs a tree of clips: start() builds the root, and each tick() fires due timers, advances the
 * tree from the root down and then posts the stores. Pointer input is hit-tested against the tree
 * and sent to the object found and then to its parents, while keys and typed text go to the
 * focused text field. The hovered, pressed, lit and focused objects are held by weak pointers, so
 * the stage never keeps a removed object alive through them. Until start() has set the root, hit
 * tests and path lookups find nothing.
 */
#include "clips/Stage.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace clips {

// The store file and the trace are dereferenced here, so both must be given. The text measure and
// the clipboard may be null and are tested before use.
Stage::Stage(const Library& library, const Behaviours& behaviours, Services services, StageOptions options)
    : library_(library),
      behaviours_(behaviours),
      services_(services),
      options_(options),
      stores_(*services.storeFile, *services.trace) {}

Stage::~Stage() = default;

void Stage::start(const std::string& rootClip) {
  const ClipDef* def = library_.clip(rootClip);
  if (!def) throw ContentFault("the library has no clip '" + rootClip + "'");
  // root_ is set before the behaviour and the first frame run, so that find() already works from
  // inside them. The root is also marked as in the tree first, because timers and advanceTree()
  // pass over whatever is not.
  root_ = std::make_shared<Clip>(*this, "", *def);
  root_->inTree_ = true;
  root_->attachBehaviour();
  root_->enterFirstFrame();
  root_->runFirstArrival();
}

// In strict mode this throws; otherwise it traces and returns, so a caller must be able to carry
// on after it.
void Stage::fault(const std::string& message) {
  if (options_.strict) throw ContentFault(message);
  trace().line("fault: " + message);
}

void Stage::advanceTree(Clip& clip) {
  clip.advance();
  if (!clip.inTree()) return;
  // The copy is taken after the clip's own advance, so children placed by that advance take part
  // in this frame. A child advancing may add or remove siblings: the loop stays valid, a removed
  // one fails the parent check, and one added meanwhile waits for the next frame.
  auto snapshot = clip.children();
  for (auto& c : snapshot)
    if (c->parent() == &clip && c->kind() == DisplayObject::Kind::Clip) advanceTree(static_cast<Clip&>(*c));
}

void Stage::tick() {
  ++tick_;
  ticking_ = true;
  struct EndOfTick {
    bool& ticking;
    ~EndOfTick() { ticking = false; }
  } end{ticking_};  // also when a fault of content leaves the frame early
  // Timers: only those due now, in the order they were set; a timer set by
  // a firing one waits for its own time.
  std::vector<Timer> due;
  // Due timers leave timers_ before any of them runs, so a callback may call setTimeout() without
  // disturbing this walk.
  std::erase_if(timers_, [&](Timer& t) {
    if (t.due > tick_) return false;
    due.push_back(std::move(t));
    return true;
  });
  std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& t : due) {
    // The lock keeps the owner alive during the callback. A timer whose owner is gone or out of
    // the tree is dropped unrun.
    auto owner = t.owner.lock();
    if (owner && owner->inTree()) t.fn();
  }
  if (root_) advanceTree(*root_);
  stores_.post();
}

void Stage::setTimeout(DisplayObject& owner, double ms, std::function<void()> fn) {
  // Rounds up to whole frames, at least one: at 25 fps, 100 ms is 2.5 frames and becomes 3, and 0
  // ms becomes 1. A timer therefore never fires in the tick that set it.
  unsigned frames = static_cast<unsigned>(std::max(1.0, std::ceil(ms * options_.fps / 1000.0)));
  timers_.push_back({tick_ + frames, timerOrder_++, owner.weak_from_this(), std::move(fn)});
}

void Stage::onDeactivate(const std::string& name, Handler fn) {
  // The first handler registered under a name stays; later ones with that name are ignored.
  for (auto& [n, h] : deactivateHandlers_)
    if (n == name) return;
  deactivateHandlers_.emplace_back(name, std::move(fn));
}

void Stage::deactivate() {
  auto handlers = deactivateHandlers_;
  for (auto& [n, h] : handlers) h();
}

// --- Hit test ---

static DisplayObject* hit(DisplayObject& o, const Matrix& parentWorld, double x, double y) {
  // Hiding an object or turning its mouse off takes everything below it out of reach too.
  if (!o.visible() || !o.mouseEnabled()) return nullptr;
  Matrix w = parentWorld * o.localMatrix();
  if (o.kind() == DisplayObject::Kind::Clip) {
    auto& kids = static_cast<Clip&>(o).children();
    // Children are stored bottom to top, so walking backwards finds the topmost one first. A clip
    // has no area of its own and is hit only through its children.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      DisplayObject* t = hit(**it, w, x, y);
      // Art takes no input of its own: its clip receives it.
      if (t) return t->kind() == DisplayObject::Kind::Art ? &o : t;
    }
    return nullptr;
  }
  double lx, ly;
  // The inverse brings the stage point into the object's own units, where its shape is tested.
  w.inverse().apply(x, y, lx, ly);
  return o.shapeContains(lx, ly) ? &o : nullptr;
}

DisplayObject* Stage::hitTest(double x, double y) const {
  // Clips parked off stage and a window's letterbox are out of the player's
  // reach; written so that NaN is outside too.
  bool onStage = x >= 0 && x < options_.width && y >= 0 && y < options_.height;
  if (!root_ || !onStage) return nullptr;
  DisplayObject* t = hit(*root_, Matrix{}, x, y);
  return t && t->kind() == DisplayObject::Kind::Art ? root_.get() : t;
}

bool Stage::takesClick(double x, double y) const {
  auto handles = [](const DisplayObject& o, Pointer kind) {
    auto it = o.handlers_.find(kind);
    return it != o.handlers_.end() && !it->second.empty();
  };
  // Handlers on parents count, since dispatch() reaches them too. A blocker's own handlers are
  // passed over, but the walk goes on above it.
  for (const DisplayObject* o = hitTest(x, y); o; o = o->parent())
    if (!o->blocker() && (handles(*o, Pointer::Click) || handles(*o, Pointer::Down))) return true;
  return false;
}

DisplayObject* Stage::find(const std::string& path) const {
  if (!root_) return nullptr;
  DisplayObject* cur = root_.get();
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    // Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives the root.
    if (part.empty()) continue;
    if (cur->kind() != DisplayObject::Kind::Clip) return nullptr;
    cur = static_cast<Clip*>(cur)->child(part);
    if (!cur) return nullptr;
  }
  return cur;
}

// --- Pointer ---

void Stage::dispatch(DisplayObject* target, Pointer kind) {
  // The route is fixed before any handler runs, so a handler that removes
  // an object does not change who hears this event.
  std::vector<ObjectPtr> route;
  for (DisplayObject* o = target; o; o = o->parent()) route.push_back(o->shared_from_this());
  for (auto& o : route)
    for (auto& h : o->handlers(kind)) h();
}

void Stage::updateButtonLooks(DisplayObject* target) {
  if (auto lit = lit_.lock(); lit && lit.get() != target && lit->kind() == DisplayObject::Kind::Button)
    static_cast<Button&>(*lit).setState(Button::Look::Up);
  if (target && target->kind() == DisplayObject::Kind::Button) {
    auto& b = static_cast<Button&>(*target);
    // The down look needs the held press to have begun on this same button: press A and drag to B,
    // and B shows Over; return to A and it shows Down again.
    bool down = pointerIsDown_ && down_.lock().get() == target;
    b.setState(down ? Button::Look::Down : Button::Look::Over);
    lit_ = target->weak_from_this();
  } else {
    lit_.reset();
  }
}

void Stage::pointerMove(double x, double y) {
  DisplayObject* t = hitTest(x, y);
  auto prev = over_.lock();
  // Over fires only when the target changes. Moving onto nothing clears over_, so coming back to
  // the same object fires it again.
  if (t && t != prev.get()) {
    over_ = t->weak_from_this();
    dispatch(t, Pointer::Over);
  } else if (!t) {
    over_.reset();
  }
  updateButtonLooks(t);
}

void Stage::pointerDown(double x, double y) {
  DisplayObject* t = hitTest(x, y);
  pointerIsDown_ = true;
  down_ = t ? t->weak_from_this() : std::weak_ptr<DisplayObject>();
  if (t && t->kind() == DisplayObject::Kind::Text && static_cast<TextField*>(t)->input()) {
    auto* field = static_cast<TextField*>(t);
    // Focus and caret are settled before the Down handlers run, so they see the new state. A press
    // on anything but an input field takes the focus away.
    setFocus(field);
    if (services_.measure) {
      double lx, ly;
      field->worldMatrix().inverse().apply(x, y, lx, ly);
      field->setCaret(services_.measure->indexAt(*field, lx, ly), false);
    }
  } else {
    setFocus(nullptr);
  }
  updateButtonLooks(t);
  if (t) dispatch(t, Pointer::Down);
}

void Stage::pointerUp(double x, double y) {
  DisplayObject* t = hitTest(x, y);
  auto down = down_.lock();
  // The press is cleared before the looks are updated, so a button released under the pointer goes
  // back to Over. Click then needs press and release on the same object.
  pointerIsDown_ = false;
  down_.reset();
  updateButtonLooks(t);
  if (t && down.get() == t) dispatch(t, Pointer::Click);
}

// --- Keyboard and text ---

TextField* Stage::focus() const {
  auto f = focus_.lock();
  // A removed or hidden field receives no keys, but focus_ is left alone, so a field shown again
  // still has the focus. The cast holds because setFocus() accepts only text fields.
  if (!f || !f->inTree() || !f->visible()) return nullptr;
  return static_cast<TextField*>(f.get());
}

void Stage::setFocus(TextField* field) {
  focus_ = field ? field->weak_from_this() : std::weak_ptr<DisplayObject>();
}

void Stage::key(KeyName k, bool shift) {
  TextField* f = focus();
  if (!f) return;
  switch (k) {
    case KeyName::Enter: f->insert("\n"); break;
    case KeyName::Backspace: f->erase(false); break;
    case KeyName::Delete: f->erase(true); break;
    case KeyName::Left: f->moveCaret(-1, shift); break;
    case KeyName::Right: f->moveCaret(+1, shift); break;
    case KeyName::Home: f->home(shift); break;
    case KeyName::End: f->end(shift); break;
    case KeyName::Up:
    case KeyName::Down:
      // Moving by a line needs the text's layout; with no measure, Up goes to the start and Down
      // to the end.
      if (services_.measure)
        f->setCaret(services_.measure->lineMove(*f, k == KeyName::Up ? -1 : 1), shift);
      else if (k == KeyName::Up)
        f->home(shift);
      else
        f->end(shift);
      break;
    case KeyName::Tab: break;  // the tab key never moves focus
    case KeyName::SelectAll: f->selectAll(); break;
    case KeyName::Copy:
      if (f->hasSelection() && services_.clipboard) services_.clipboard->set(f->selected());
      break;
    case KeyName::Cut:
      // Without a clipboard, Cut leaves the text in place, so it is not lost.
      if (f->hasSelection() && services_.clipboard) {
        services_.clipboard->set(f->selected());
        f->insert("");
      }
      break;
    case KeyName::Paste:
      if (services_.clipboard) f->insert(services_.clipboard->get());
      break;
  }
}

void Stage::textInput(const std::string& utf8) {
  if (TextField* f = focus()) f->insert(utf8);
}

}  // namespace clips
