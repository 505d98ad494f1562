/*
 * Implements the arithmetic and state behind the display tree: matrices and boxes, an object's
 * place and pointer handlers, the hit shapes of art and buttons, text editing, and the registry
 * that makes behaviours by name. Local matrices are multiplied up the parent chain into world
 * ones, and a width comes from carrying local bounds through a matrix. Editing shares the text and
 * two byte offsets, caret and anchor, which differ while something is selected. moveCaret, home
 * and end finish in setCaret, which keeps the offset on a character boundary.
 */
#include "clips/Display.h"

#include <algorithm>
#include <cmath>

#include "clips/Behaviour.h"
#include "clips/Stage.h"
#include "clips/Utf8.h"

namespace clips {

// The right-hand matrix acts on a point first. A move by 10 times a scale of 2 takes x = 1 to 12;
// the other order gives 22.
Matrix Matrix::operator*(const Matrix& o) const {
  return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
          b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Matrix Matrix::inverse() const {
  double det = a * d - b * c;
  // A scale of 0 flattens the object and cannot be undone; the all-zero result sends every point
  // to the origin instead of dividing by zero.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  Matrix m{d / det, -b / det, -c / det, a / det, 0, 0};
  // The offset is undone with the inverted a to d, so they must be set first. For scale 2 and tx
  // 10, m.a is 0.5 and m.tx is -5, which takes 12 back to 1.
  m.tx = -(m.a * tx + m.c * ty);
  m.ty = -(m.b * tx + m.d * ty);
  return m;
}

void Matrix::apply(double x, double y, double& ox, double& oy) const {
  ox = a * x + c * y + tx;
  oy = b * x + d * y + ty;
}

// Scale acts first, then rotation, then the move to x, y, so uneven scaling follows the object's
// own axes.
Matrix Matrix::of(double x, double y, double rotationDeg, double sx, double sy) {
  double r = rotationDeg * M_PI / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

Rect Rect::unite(const Rect& o) const {
  // An empty box counts for nothing wherever it lies, so a union can start from a default Rect
  // without pulling in the origin.
  if (empty()) return o;
  if (o.empty()) return *this;
  double x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  double x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

DisplayObject::DisplayObject(Stage& stage, Kind kind, std::string name)
    : stage_(stage), kind_(kind), name_(std::move(name)) {}

std::string DisplayObject::path() const {
  // An object without a parent yields an empty string, which leaves the root's name out: 'start'
  // inside the root's child 'menu' is menu/start.
  if (!parent_) return "";
  std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

Matrix DisplayObject::worldMatrix() const {
  Matrix m = localMatrix();
  for (Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect Rect::through(const Matrix& m) const {
  // Rotation or a negative scale can make any corner the outermost, so all four are carried over.
  // A 10 by 10 box at the origin turned by 90 degrees comes out at x -10, y 0.
  double xs[4], ys[4];
  m.apply(x, y, xs[0], ys[0]);
  m.apply(x + w, y, xs[1], ys[1]);
  m.apply(x, y + h, xs[2], ys[2]);
  m.apply(x + w, y + h, xs[3], ys[3]);
  double x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
  double y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
  return {x0, y0, x1 - x0, y1 - y0};
}

double DisplayObject::width() const { return localBounds().through(localMatrix()).w; }

void DisplayObject::setWidth(double w) {
  // The width at scaleX 1, with rotation and scaleY kept. An unrotated object 50 units wide that
  // is set to 100 gets scaleX 2. Without a width to divide by, nothing changes and scripted_ keeps
  // its value.
  double base = localBounds().through(Matrix::of(0, 0, rotation_, 1, scaleY_)).w;
  if (base <= 0) return;
  scaleX_ = w / base;
  scripted_ = true;
}

// The first function wired under a name stays, even if a later call brings another one; replacing
// it takes an off first.
void DisplayObject::on(Pointer kind, const std::string& handlerName, Handler fn) {
  auto& list = handlers_[kind];
  for (auto& [name, h] : list)
    if (name == handlerName) return;  // wired already: adds nothing
  list.emplace_back(handlerName, std::move(fn));
}

void DisplayObject::off(Pointer kind, const std::string& handlerName) {
  auto& list = handlers_[kind];
  std::erase_if(list, [&](auto& p) { return p.first == handlerName; });
}

bool DisplayObject::hasHandler(Pointer kind, const std::string& handlerName) const {
  auto it = handlers_.find(kind);
  if (it == handlers_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](auto& p) { return p.first == handlerName; });
}

// Hands out copies, so a handler may call on or off while the caller walks the returned list.
std::vector<Handler> DisplayObject::handlers(Pointer kind) const {
  std::vector<Handler> out;
  auto it = handlers_.find(kind);
  if (it != handlers_.end())
    for (auto& p : it->second) out.push_back(p.second);
  return out;
}

Value DisplayObject::property(const std::string& name) const {
  if (name == "x") return x_;
  if (name == "y") return y_;
  if (name == "visible") return visible_;
  if (name == "alpha") return alpha_;
  if (name == "rotation") return rotation_;
  if (name == "width") return width();
  if (name == "name") return name_;
  return {};
}

void DisplayObject::applyKey(const Key& k) {
  x_ = k.x;
  y_ = k.y;
  rotation_ = k.rotation;
  scaleX_ = k.scaleX;
  scaleY_ = k.scaleY;
  alpha_ = k.alpha;
}

// --- Art ---

Art::Art(Stage& stage, std::string name, const ArtDef& art) : DisplayObject(stage, Kind::Art, std::move(name)), art_(&art) {}

bool Art::shapeContains(double lx, double ly) const {
  // The box is half-open: a point at exactly the width or height is outside, and opaqueAt is asked
  // just about points within the picture.
  if (lx < 0 || ly < 0 || lx >= art_->width || ly >= art_->height) return false;
  return stage_.shapes().opaqueAt(*art_, lx, ly);
}

// --- Button ---

Button::Button(Stage& stage, std::string name, const ArtDef* up, const ArtDef* over, const ArtDef* down,
               const ArtDef* hit)
    : DisplayObject(stage, Kind::Button, std::move(name)),
      up_(up),
      over_(over ? over : up),
      down_(down ? down : (over ? over : up)),
      hit_(hit ? hit : up) {}

const ArtDef& Button::look() const {
  switch (state_) {
    case Look::Over: return *over_;
    case Look::Down: return *down_;
    default: return *up_;
  }
}

Rect Button::localBounds() const { return {0, 0, up_->width, up_->height}; }

bool Button::shapeContains(double lx, double ly) const {
  // Hits are tested against the hit art while the bounds come from the up art, so the clickable
  // area can differ from the drawn one.
  if (lx < 0 || ly < 0 || lx >= hit_->width || ly >= hit_->height) return false;
  return stage_.shapes().opaqueAt(*hit_, lx, ly);
}

// --- TextField ---

TextField::TextField(Stage& stage, std::string name, const TextDef& def)
    : DisplayObject(stage, Kind::Text, std::move(name)),
      text_(def.text),
      style_(def.style),
      w_(def.width),
      h_(def.height),
      input_(def.input),
      multiline_(def.multiline) {
  caret_ = anchor_ = text_.size();
}

void TextField::setText(const std::string& raw) {
  std::string t = cleanUtf8(raw);
  if (t == text_) return;
  text_ = std::move(t);
  // The caret keeps its byte offset as far as the new text reaches, and any selection collapses.
  // That offset may now fall inside a character, so it steps back to the lead byte.
  caret_ = anchor_ = std::min(caret_, text_.size());
  // keep positions on character boundaries
  while (caret_ > 0 && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
  anchor_ = caret_;
  ++version_;
}

bool TextField::shapeContains(double lx, double ly) const { return lx >= 0 && ly >= 0 && lx < w_ && ly < h_; }

Value TextField::property(const std::string& name) const {
  if (name == "text") return text_;
  return DisplayObject::property(name);
}

// Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped. In "aé", which takes 3
// bytes, position 3 goes back to 1.
static size_t prevBoundary(const std::string& s, size_t pos) {
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
  return pos;
}

static size_t nextBoundary(const std::string& s, size_t pos) {
  if (pos >= s.size()) return s.size();
  ++pos;
  while (pos < s.size() && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

void TextField::setCaret(size_t pos, bool extend) {
  pos = std::min(pos, text_.size());
  while (pos > 0 && pos < text_.size() && (static_cast<unsigned char>(text_[pos]) & 0xC0) == 0x80) --pos;
  caret_ = pos;
  if (!extend) anchor_ = pos;
  ++version_;
}

void TextField::insert(const std::string& typed) {
  // Typed or pasted text may be in any encoding; the store and the JSON
  // writer behind it take only UTF-8.
  std::string s = cleanUtf8(typed);
  if (!multiline_) std::erase_if(s, [](char c) { return c == '\n' || c == '\r'; });
  // Replaces the selection, or inserts when a equals b. In "hello" with anchor 1 and caret 3,
  // typing "XY" gives "hXYlo" and puts the caret at 3.
  size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  text_.replace(a, b - a, s);
  caret_ = anchor_ = a + s.size();
  ++version_;
}

void TextField::erase(bool forward) {
  if (hasSelection()) {
    insert("");
    return;
  }
  if (forward) {
    size_t n = nextBoundary(text_, caret_);
    text_.erase(caret_, n - caret_);
  } else {
    size_t p = prevBoundary(text_, caret_);
    text_.erase(p, caret_ - p);
    caret_ = p;
  }
  anchor_ = caret_;
  ++version_;
}

std::string TextField::selected() const {
  size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
  return text_.substr(a, b - a);
}

void TextField::selectAll() {
  anchor_ = 0;
  caret_ = text_.size();
  ++version_;
}

void TextField::moveCaret(int dir, bool extend) {
  // Without extending, a move first collapses the selection to its edge on that side and goes no
  // further.
  if (!extend && hasSelection()) {
    setCaret(dir < 0 ? std::min(caret_, anchor_) : std::max(caret_, anchor_), false);
    return;
  }
  setCaret(dir < 0 ? prevBoundary(text_, caret_) : nextBoundary(text_, caret_), extend);
}

void TextField::home(bool extend) {
  // Scanning bytes is enough here, since a newline byte cannot occur inside a multi-byte UTF-8
  // character.
  size_t p = caret_;
  while (p > 0 && text_[p - 1] != '\n') --p;
  setCaret(p, extend);
}

void TextField::end(bool extend) {
  size_t p = caret_;
  while (p < text_.size() && text_[p] != '\n') ++p;
  setCaret(p, extend);
}

// --- Behaviour registry ---

Value Behaviour::member(const std::string& name) const {
  auto it = members_.find(name);
  // Members are stored as functions and called on each read, so the value is current.
  return it == members_.end() ? Value() : it->second();
}

void Behaviours::add(const std::string& name, BehaviourFactory make, BehaviourNeeds needs) {
  makers_[name] = std::move(make);
  needs_[name] = std::move(needs);
}

std::unique_ptr<Behaviour> Behaviours::make(const std::string& name, Clip& clip, const nlohmann::json& params) const {
  auto it = makers_.find(name);
  if (it == makers_.end()) return nullptr;  // the library check refuses this before play
  return it->second(clip, params);
}

}  // namespace clips
