/*
 * Reads the clip library from JSON files and refuses, with a message naming file and place,
 * whatever does not fit. Library::load parses each file into clips, sounds and art, then runs
 * check, which needs them all since a clip may refer to one in a later file. Objects are read
 * through Field tables: unknown keys are refused first, then each entry checks its value's type
 * and stores it, in table order. A Context goes along with the clip being filled, the shared art
 * map and the text for messages. Errors are thrown as LibraryError, so a failed load returns no
 * library.
 */
#include "clips/Library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "clips/Params.h"

namespace clips {

using nlohmann::json;

const std::string* ClipDef::labelOf(int frame) const {
  // Frames count from 1 and the list from 0. A frame outside the list and one without a label both
  // give nullptr.
  if (frame < 1 || frame > static_cast<int>(frameLabel.size())) return nullptr;
  const std::string& l = frameLabel[frame - 1];
  return l.empty() ? nullptr : &l;
}

std::optional<int> ClipDef::frameOf(const std::string& label) const {
  auto it = labels.find(label);
  if (it == labels.end()) return std::nullopt;
  return it->second;
}

namespace {

// Beyond these a hand-edited number would only exhaust memory or overflow
// the renderer's integer units.
constexpr double kMaxFrames = 100000;
constexpr double kMaxExtent = 10000;  // font sizes and text boxes, in stage units
constexpr int kMaxIncludeDepth = 8;
constexpr double kInf = std::numeric_limits<double>::infinity();

[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw LibraryError(file + ": " + where + ": " + what);
}

std::string show(double v) {
  // Whole values print without a fraction, 12.0 as 12. The bound keeps the cast within long long;
  // larger values and infinity go to the %g format.
  if (v == std::floor(v) && std::fabs(v) < 1e18) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// What one entry is being read for and where it stands, for messages.
struct Context {
  // The file that messages blame. Inside an include this is the included file, though the clip
  // being filled stays the same.
  std::string file;
  // The place within the file, built up as reading goes deeper, such as: clip 'menu', child
  // 'start', key.
  std::string at;
  ClipDef* def;  // the clip whose children and keys are read
  std::map<std::string, ArtDef>& art;
  AssetFiles& files;
  ArtShapes& shapes;
  int depth = 0;  // includes

  [[noreturn]] void fail(const std::string& what) const { clips::fail(file, at, what); }
  // Returns a copy with a longer place text. The copy still refers to the same clip, art map,
  // files and shapes, so what is read through it lands in the same library.
  Context within(const std::string& more) const {
    Context c = *this;
    c.at += more;
    return c;
  }

  // A frame of the clip being read, by number or label.
  int frame(const json& f) const {
    if (f.is_number_integer()) {
      // Taken as a double so that a huge number fails the range check instead of wrapping in a
      // conversion to int. Needs def to be set, with its frame count already read.
      double n = f.get<double>();
      if (n < 1 || n > def->frames) fail("frame " + show(n) + " is outside 1.." + std::to_string(def->frames));
      return static_cast<int>(n);
    }
    if (f.is_string()) {
      auto n = def->frameOf(f.get<std::string>());
      if (!n) fail("no frame labelled '" + f.get<std::string>() + "'");
      return *n;
    }
    fail("a frame is a number or a label");
  }

  // A path below the asset folder, as a file names it.
  void checkPath(const std::string& path) const {
    bool up = false;
    size_t from = 0;
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. The loop runs up to and
    // including the end of the path so that the last segment is looked at too.
    while (from <= path.size()) {
      size_t to = path.find('/', from);
      if (to == std::string::npos) to = path.size();
      if (path.compare(from, to - from, "..") == 0) up = true;
      from = to + 1;
    }
    // The text of the path is judged first; inside then covers what the text cannot show, a link
    // that leads elsewhere.
    if (path.empty() || path[0] == '/' || up) fail("the path '" + path + "' leaves the asset folder");
    if (!files.inside(path)) fail("the path '" + path + "' leads out of the asset folder through a link");
  }

  // Registers a picture at its first use, with its measured size; later uses of the id return at
  // once. The id becomes part of a file name, hence the path check before the file system is
  // asked.
  void useArt(const std::string& id) {
    if (art.count(id)) return;
    std::string path = "art/" + id + ".svg";
    checkPath(path);
    if (!files.exists(path)) fail("unknown art '" + id + "' (no file " + path + ")");
    auto size = shapes.measure(path);
    if (!size) fail("art '" + id + "' (" + path + ") is not a readable SVG picture");
    art[id] = ArtDef{id, path, size->first, size->second};
  }
};

// An object's fields are read through a table: one entry per field, with the
// type its value must have and what reading it does. Entries are applied in
// table order, so an entry may build on the ones before it.
enum class Type { Any, Text, Number, Whole, Flag };

template <class T>
struct Field {
  using Set = std::function<void(T&, const json&, Context&)>;
  // The pointer itself is kept, not a copy of the text, so a key must outlive its table. The
  // tables here use string literals.
  const char* key;
  Type type;
  // Runs after checkType has passed the value, so for types other than Any it can convert without
  // testing again.
  Set set;
  // Inclusive limits, looked at for Number and Whole.
  double lo = -kInf, hi = kInf;

  static Field of(const char* key, Type type, Set set) { return {key, type, std::move(set)}; }
  // get returns a reference to the member to fill, which lets one helper serve any text member of
  // T.
  static Field text(const char* key, std::string& (*get)(T&)) {
    return {key, Type::Text, [get](T& t, const json& v, Context&) { get(t) = v.get<std::string>(); }};
  }
  static Field flag(const char* key, bool& (*get)(T&)) {
    return {key, Type::Flag, [get](T& t, const json& v, Context&) { get(t) = v.get<bool>(); }};
  }
  static Field number(const char* key, double& (*get)(T&), double lo = -kInf, double hi = kInf) {
    return {key, Type::Number, [get](T& t, const json& v, Context&) { get(t) = v.get<double>(); }, lo, hi};
  }
  static Field choice(const char* key, std::string& (*get)(T&), std::vector<std::string> allowed) {
    return {key, Type::Text, [key, get, allowed](T& t, const json& v, Context& cx) {
              std::string s = v.get<std::string>();
              if (std::find(allowed.begin(), allowed.end(), s) == allowed.end()) {
                std::string list;
                // Joins the choices for the message: left, center, right come out as "left, center
                // or right".
                for (size_t i = 0; i < allowed.size(); ++i)
                  list += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + allowed[i];
                cx.fail(std::string(key) + " is " + list);
              }
              get(t) = s;
            }};
  }
  // The same field read into a part of a bigger object.
  template <class Outer>
  Field<Outer> into(T& (*part)(Outer&)) const {
    // Wraps the setter so that it works on the part that the function picks from the outer object.
    // Key, type and limits carry over, so checks and messages stay the same.
    return {key, type, [set = set, part](Outer& o, const json& v, Context& cx) { set(part(o), v, cx); }, lo, hi};
  }
};

// For small objects that have no field table, such as an include or a file's top level.
void onlyKeys(const json& obj, std::initializer_list<const char*> allowed, const Context& cx) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (std::none_of(allowed.begin(), allowed.end(), [&k](const char* a) { return k == a; }))
      cx.fail("unknown field '" + k + "'");
  }
}

// A misspelt field would otherwise be skipped silently, because applyFields looks up just the keys
// it knows.
template <class T>
void refuseUnknown(const json& obj, const std::vector<Field<T>>& table, const Context& cx) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (std::none_of(table.begin(), table.end(), [&k](const Field<T>& f) { return k == f.key; }))
      cx.fail("unknown field '" + k + "'");
  }
}

// Fails through cx, naming the field, or returns with a value the setter can take. Any leaves the
// whole check to the setter.
template <class T>
void checkType(const Field<T>& f, const json& v, const Context& cx) {
  std::string name = std::string("'") + f.key + "'";
  switch (f.type) {
    case Type::Any:
      return;
    case Type::Text:
      if (!v.is_string()) cx.fail(name + " must be a text");
      return;
    case Type::Flag:
      if (!v.is_boolean()) cx.fail(name + " must be true or false");
      return;
    case Type::Number:
      if (!v.is_number()) cx.fail(name + " must be a number");
      if (v.get<double>() < f.lo || v.get<double>() > f.hi)
        cx.fail(name + " must lie between " + show(f.lo) + " and " + show(f.hi));
      return;
    case Type::Whole:
      // Judged by value, so 12.0 counts as whole just as 12 does.
      if (!v.is_number() || v.get<double>() != std::floor(v.get<double>()) || v.get<double>() < f.lo ||
          v.get<double>() > f.hi)
        cx.fail(name + " must be a whole number from " + show(f.lo) + " to " + show(f.hi));
      return;
  }
}

template <class T>
void applyFields(T& into, const json& obj, const std::vector<Field<T>>& table, Context& cx) {
  // Walks the table and not the JSON object, so the order in the file does not matter. An absent
  // field leaves the target's present value alone, which key frames use to inherit from the key
  // before.
  for (const Field<T>& f : table) {
    auto it = obj.find(f.key);
    if (it == obj.end()) continue;
    checkType(f, *it, cx);
    f.set(into, *it, cx);
  }
}

template <class T>
void readFields(T& into, const json& obj, const std::vector<Field<T>>& table, Context& cx) {
  refuseUnknown(obj, table, cx);
  applyFields(into, obj, table, cx);
}

json parseText(const std::string& file, const std::string& text) {
  try {
    // Comments are allowed in the files. Exceptions stay on so that a fault reaches the catch
    // below and gets the file's name.
    return json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
    throw LibraryError(file + ": not valid JSON: " + e.what());
  }
}

// Declared ahead because include and addChildren call each other.
void addChildren(const json& list, Context& cx);

// A key frame's values; a child's own fields x, y, ... are its first key.
const std::vector<Field<Key>>& keyFields() {
  using F = Field<Key>;
  // "scale" sets both axes and stands before scaleX and scaleY so that either can override it:
  // scale 2 with scaleX 3 gives 3 across and 2 down.
  static const std::vector<F> table = {
      F::number("x", [](Key& k) -> double& { return k.x; }),
      F::number("y", [](Key& k) -> double& { return k.y; }),
      F::number("rotation", [](Key& k) -> double& { return k.rotation; }),
      F::of("scale", Type::Number, [](Key& k, const json& v, Context&) { k.scaleX = k.scaleY = v.get<double>(); }),
      F::number("scaleX", [](Key& k) -> double& { return k.scaleX; }),
      F::number("scaleY", [](Key& k) -> double& { return k.scaleY; }),
      F::number("alpha", [](Key& k) -> double& { return k.alpha; }),
  };
  return table;
}

const std::vector<Field<Key>>& keyListFields() {
  using F = Field<Key>;
  // Adds the frame a key stands on to the shared values. A child's own fields use the table
  // without it, since their key takes its frame from the span.
  static const std::vector<F> table = [] {
    std::vector<F> t = {F::of("frame", Type::Any, [](Key& k, const json& v, Context& cx) { k.frame = cx.frame(v); })};
    t.insert(t.end(), keyFields().begin(), keyFields().end());
    return t;
  }();
  return table;
}

// Sizes and box dimensions must lie between 0 and kMaxExtent; align takes one of three words.
const std::vector<Field<TextDef>>& textFields() {
  using F = Field<TextDef>;
  static const std::vector<F> table = {
      F::text("text", [](TextDef& t) -> std::string& { return t.text; }),
      F::text("font", [](TextDef& t) -> std::string& { return t.style.font; }),
      F::number("size", [](TextDef& t) -> double& { return t.style.size; }, 0, kMaxExtent),
      F::text("color", [](TextDef& t) -> std::string& { return t.style.color; }),
      F::choice("align", [](TextDef& t) -> std::string& { return t.style.align; }, {"left", "center", "right"}),
      F::flag("middle", [](TextDef& t) -> bool& { return t.style.middle; }),
      F::flag("bold", [](TextDef& t) -> bool& { return t.style.bold; }),
      F::flag("italic", [](TextDef& t) -> bool& { return t.style.italic; }),
      F::number("width", [](TextDef& t) -> double& { return t.width; }, 0, kMaxExtent),
      F::number("height", [](TextDef& t) -> double& { return t.height; }, 0, kMaxExtent),
      F::flag("input", [](TextDef& t) -> bool& { return t.input; }),
      F::flag("multiline", [](TextDef& t) -> bool& { return t.multiline; }),
      F::flag("balance", [](TextDef& t) -> bool& { return t.style.balance; }),
  };
  return table;
}

const std::vector<Field<ButtonDef>>& buttonFields() {
  using F = Field<ButtonDef>;
  static const std::vector<F> table = {
      F::text("up", [](ButtonDef& b) -> std::string& { return b.up; }),
      F::text("over", [](ButtonDef& b) -> std::string& { return b.over; }),
      F::text("down", [](ButtonDef& b) -> std::string& { return b.down; }),
      F::text("hit", [](ButtonDef& b) -> std::string& { return b.hit; }),
  };
  return table;
}

// Keeps the rule that the first key stands on the span's first frame. The key list must already
// hold an entry.
void setSpan(ChildSpan& s, int from, int to) {
  s.from = from;
  s.to = to;
  s.keys.front().frame = from;
}

const std::vector<Field<ChildSpan>>& childFields() {
  using F = Field<ChildSpan>;
  // Order matters here: the span comes before "keys", which are checked against it, and the
  // child's own x, y and so on come before "keys", which start from them.
  static const std::vector<F> table = [] {
    std::vector<F> t = {
        F::text("name", [](ChildSpan& s) -> std::string& { return s.name; }),
        F::of("clip", Type::Text,
              [](ChildSpan& s, const json& v, Context&) {
                s.kind = ChildKind::Clip;
                s.ref = v.get<std::string>();
              }),
        F::of("art", Type::Text,
              [](ChildSpan& s, const json& v, Context& cx) {
                s.kind = ChildKind::Art;
                s.ref = v.get<std::string>();
                // The picture is looked up and measured while loading, so a missing or unreadable
                // one stops the load.
                cx.useArt(s.ref);
              }),
        F::of("button", Type::Any,
              [](ChildSpan& s, const json& v, Context& cx) {
                s.kind = ChildKind::Button;
                // A plain text is short for a button with just its "up" art.
                if (v.is_string())
                  s.button.up = v.get<std::string>();
                else if (v.is_object())
                  readFields(s.button, v, buttonFields(), cx);
                else
                  cx.fail("'button' is an art id or {\"up\", \"over\", \"down\", \"hit\"}");
                // Covers both forms, including an empty id. Every look that is named must have its
                // picture.
                if (s.button.up.empty()) cx.fail("a button needs its \"up\" art");
                for (const std::string* id : {&s.button.up, &s.button.over, &s.button.down, &s.button.hit})
                  if (!id->empty()) cx.useArt(*id);
              }),
        F::of("text", Type::Any,
              [](ChildSpan& s, const json& v, Context& cx) {
                s.kind = ChildKind::Text;
                if (!v.is_object()) cx.fail("'text' must be an object");
                readFields(s.text, v, textFields(), cx);
              }),
        F::of("frame", Type::Any,
              [](ChildSpan& s, const json& v, Context& cx) {
                // One frame is a span that starts and ends on the same frame.
                int f = cx.frame(v);
                setSpan(s, f, f);
              }),
        F::of("frames", Type::Any,
              [](ChildSpan& s, const json& v, Context& cx) {
                if (!v.is_array() || v.size() != 2) cx.fail("'frames' is [first, last]");
                // Both ends are inclusive and may be numbers or labels, even mixed. The order is
                // compared after labels have become numbers.
                setSpan(s, cx.frame(v[0]), cx.frame(v[1]));
                if (s.to < s.from) cx.fail("'frames' ends before it starts");
              }),
    };
    // Lifts each key field to the child itself, writing into its first key.
    for (const Field<Key>& k : keyFields())
      t.push_back(k.into<ChildSpan>([](ChildSpan& s) -> Key& { return s.keys.front(); }));
    t.push_back(F::of("keys", Type::Any, [](ChildSpan& s, const json& v, Context& cx) {
      if (!v.is_array()) cx.fail("'keys' must be a list");
      Context kx = cx.within(", key");
      for (const json& k : v) {
        if (!k.is_object() || !k.contains("frame")) cx.fail("every key needs a \"frame\"");
        // Each key starts as a copy of the one before, so it names just what changes. After {frame
        // 10, x 100}, a key {frame 20, alpha 0} still has x 100.
        Key prev = s.keys.back();
        Key key = prev;
        readFields(key, k, keyListFields(), kx);
        if (key.frame < s.from || key.frame > s.to) kx.fail("frame outside the child's span");
        // A key on the span's first frame refines the child's own values.
        bool refinesFirst = s.keys.size() == 1 && key.frame == prev.frame;
        // Strictly rising frames leave no two keys on one frame. The exception is the sole first
        // key, whose values are overwritten in place instead of a second key being added.
        if (key.frame <= prev.frame && !refinesFirst) kx.fail("key frames must rise");
        if (refinesFirst)
          s.keys.back() = key;
        else
          s.keys.push_back(key);
      }
    }));
    t.push_back(F::flag("visible", [](ChildSpan& s) -> bool& { return s.visible; }));
    t.push_back(F::flag("mouse", [](ChildSpan& s) -> bool& { return s.mouse; }));
    return t;
  }();
  return table;
}

// Puts the children of another file into the clip being read, at the place of the include entry.
// Their frames and labels are resolved against that clip, so one file can serve clips with
// different timelines.
void include(const json& c, Context& cx) {
  onlyKeys(c, {"include"}, cx);
  if (!c["include"].is_string()) cx.fail("'include' must be a text");
  // Also ends a file that includes itself, which would otherwise recurse without limit.
  if (cx.depth > kMaxIncludeDepth) cx.fail("includes nest too deep");
  std::string inc = "library/" + c["include"].get<std::string>();
  cx.checkPath(inc);
  auto text = cx.files.read(inc);
  if (!text) cx.fail("included file '" + inc + "' cannot be read");
  json ij = parseText(inc, *text);
  // Used for messages about the included file's own top level. The children are read through inner
  // below, which keeps the clip's place text.
  Context top = cx;
  top.file = inc;
  top.at = "top level";
  if (!ij.is_object() || !ij.contains("children")) top.fail("an included file holds {\"children\": [...]}");
  // "about" is accepted and its value is not read, which leaves room for a note.
  onlyKeys(ij, {"children", "about"}, top);
  Context inner = cx;
  inner.file = inc;
  inner.depth = cx.depth + 1;
  addChildren(ij["children"], inner);
}

// Appends to the clip's children in list order, with included ones in the position of their entry.
// Each child is added once all its fields have been read.
void addChildren(const json& list, Context& cx) {
  if (!list.is_array()) cx.fail("'children' must be a list");
  int index = 0;
  for (const json& c : list) {
    // Counts include entries too, so "#3" in a message is the third entry of the list as written.
    ++index;
    if (!c.is_object()) cx.fail("child " + std::to_string(index) + " must be an object");
    if (c.contains("include")) {
      include(c, cx);
      continue;
    }
    auto name = c.find("name");
    Context at = cx.within(", child " + (name != c.end() && name->is_string() ? "'" + name->get<std::string>() + "'"
                                                                              : "#" + std::to_string(index)));
    refuseUnknown(c, childFields(), at);
    // Each test adds 0 or 1, so 0 means no kind was given and 2 or more that kinds compete.
    // Without this, the last kind in table order would win.
    int kinds = c.contains("clip") + c.contains("art") + c.contains("button") + c.contains("text");
    if (kinds != 1) at.fail("needs exactly one of \"clip\", \"art\", \"button\", \"text\"");
    if (c.contains("frame") && c.contains("frames")) at.fail("gives both \"frame\" and \"frames\"");
    ChildSpan s;
    // Remembered for check, which runs after all files are read and must blame the file that holds
    // the child.
    s.file = cx.file;
    // The first key must exist before setSpan gives it a frame. Without "frame" or "frames" the
    // child spans the whole clip.
    s.keys.emplace_back();
    setSpan(s, 1, cx.def->frames);
    applyFields(s, c, childFields(), at);
    cx.def->children.push_back(std::move(s));
  }
}

const std::vector<Field<ClipDef>>& clipFields() {
  using F = Field<ClipDef>;
  // "frames" comes before "labels", which need the frame count, and "labels" before "children",
  // whose spans and keys may name them. The JSON may list them in any order.
  static const std::vector<F> table = {
      F::text("name", [](ClipDef& d) -> std::string& { return d.name; }),
      F::text("class", [](ClipDef& d) -> std::string& { return d.behaviour; }),
      F::of("params", Type::Any, [](ClipDef& d, const json& v, Context&) { d.params = v; }),
      {"frames", Type::Whole,
       [](ClipDef& d, const json& v, Context&) {
         // checkType has limited this to whole numbers from 1 to kMaxFrames, so the cast is exact.
         // One label slot per frame is made here.
         d.frames = static_cast<int>(v.get<double>());
         d.frameLabel.assign(d.frames, "");
       },
       1, kMaxFrames},
      F::of("labels", Type::Any,
            [](ClipDef& d, const json& v, Context& cx) {
              if (!v.is_object()) cx.fail("'labels' must map labels to frames");
              for (auto it = v.begin(); it != v.end(); ++it) {
                const std::string& label = it.key();
                Context lx = cx.within(", label '" + label + "'");
                // A label must give a number, not another label, although frame would accept one.
                if (!it->is_number_integer()) lx.fail("must name a frame number");
                int n = lx.frame(*it);
                // A frame carries at most one label, because labelOf can return just one.
                if (!d.frameLabel[n - 1].empty())
                  lx.fail("frame " + std::to_string(n) + " already carries '" + d.frameLabel[n - 1] + "'");
                d.labels[label] = n;
                d.frameLabel[n - 1] = label;
              }
            }),
      F::of("children", Type::Any, [](ClipDef&, const json& v, Context& cx) { addChildren(v, cx); }),
  };
  return table;
}

}  // namespace

Library Library::load(AssetFiles& files, ArtShapes& shapes, const std::map<std::string, BehaviourNeeds>& behaviours) {
  Library lib;
  // One clip file is the minimum; an empty list is an error and not an empty library.
  auto list = files.list("library", ".json");
  if (list.empty()) throw LibraryError("library: no clip files (library/*.json) in the asset folder");
  for (const std::string& f : list) {
    if (!files.inside(f)) throw LibraryError(f + ": leads out of the asset folder through a link");
    auto text = files.read(f);
    if (!text) throw LibraryError(f + ": cannot be read");
    lib.addFile(f, *text, files, shapes);
  }
  // Must wait for the loop to end: references between clips are resolved here and not while each
  // file is read.
  lib.check(behaviours);
  return lib;
}

// Takes three forms of file: a table of sounds, a list of clips, or a single clip. The first two
// may hold no other top-level field.
void Library::addFile(const std::string& file, const std::string& text, AssetFiles& files, ArtShapes& shapes) {
  json j = parseText(file, text);
  // No clip is being read yet, so def is null and this context must not be used to resolve frames.
  Context top{file, "top level", nullptr, art_, files, shapes};
  if (!j.is_object()) top.fail("must be an object");
  if (j.contains("sounds")) {
    onlyKeys(j, {"sounds"}, top);
    const json& table = j["sounds"];
    if (!table.is_object()) top.fail("'sounds' maps sound ids to files");
    for (auto it = table.begin(); it != table.end(); ++it) {
      Context at = top;
      at.at = "sound '" + it.key() + "'";
      if (!it->is_string()) at.fail("must name a file");
      std::string p = it->get<std::string>();
      // The path is judged before exists is asked about it.
      at.checkPath(p);
      if (!files.exists(p)) at.fail("no file '" + p + "'");
      sounds_[it.key()] = {it.key(), p};
    }
    return;
  }
  if (j.contains("clips")) {
    onlyKeys(j, {"clips"}, top);
    if (!j["clips"].is_array()) fail(file, "clips", "must be a list");
    for (auto& c : j["clips"]) addClip(c, file, files, shapes);
    return;
  }
  addClip(j, file, files, shapes);
}

void Library::addClip(const json& j, const std::string& file, AssetFiles& files, ArtShapes& shapes) {
  // The name is tested ahead of the field table because the messages and the duplicate test below
  // need it.
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    fail(file, "clip", "every clip needs a \"name\"");
  ClipDef def;
  def.name = j["name"].get<std::string>();
  def.file = file;
  def.params = json::object();
  def.frameLabel.assign(1, "");
  Context cx{file, "clip '" + def.name + "'", &def, art_, files, shapes};
  refuseUnknown(j, clipFields(), cx);
  // Clip names are shared by all files, so the message names the other place as well.
  if (auto it = clips_.find(def.name); it != clips_.end()) cx.fail("defined twice (also in " + it->second.file + ")");
  applyFields(def, j, clipFields(), cx);
  // Stored after every field has been read, so a clip that fails never enters the library.
  clips_[def.name] = std::move(def);
}

void Library::check(const std::map<std::string, BehaviourNeeds>& behaviours) const {
  for (const auto& [name, def] : clips_) {
    std::string where = "clip '" + name + "'";
    // Must come before the search for cycles at the end, which looks up each child clip with at
    // and relies on its being there.
    for (const ChildSpan& s : def.children) {
      if (s.kind == ChildKind::Clip && !clips_.count(s.ref))
        fail(s.file, where + ", child '" + s.name + "'", "unknown clip '" + s.ref + "'");
    }
    // The rest compares a clip with what its class asks for, so a clip without one is done.
    if (def.behaviour.empty()) continue;
    auto it = behaviours.find(def.behaviour);
    if (it == behaviours.end()) fail(def.file, where, "unknown class '" + def.behaviour + "'");
    const BehaviourNeeds& needs = it->second;
    std::string cls = "class '" + def.behaviour + "'";
    if (def.frames < needs.minFrames)
      fail(def.file, where, cls + " needs at least " + std::to_string(needs.minFrames) + " frames, the clip has " +
                                std::to_string(def.frames));
    // The class checks its own parameters. Its ParamError knows the entry but not the clip, so it
    // is turned into an error that names file and clip.
    if (needs.params) try {
        needs.params(def);
      } catch (const ParamError& e) {
        fail(def.file, where + ", params entry '" + e.entry + "'", e.what());
      }
    for (const auto& need : needs.labels) {
      const std::string& label = need.first;
      int frame = need.second;
      auto f = def.frameOf(label);
      if (!f) fail(def.file, where, cls + " needs the label '" + label + "' on frame " + std::to_string(frame));
      // Frame 0 in a need accepts the label wherever it stands; any other number demands that very
      // frame.
      if (frame != 0 && *f != frame)
        fail(def.file, where, "label '" + label + "' stands on frame " + std::to_string(*f) + "; " + cls +
                                  " needs it on frame " + std::to_string(frame));
    }
    for (const auto& need : needs.children) {
      const std::string& frameRef = need.first;
      const std::string& child = need.second;
      int frame = 0;
      // A reference of digits alone is read as a frame number, even if a label is spelt the same;
      // anything else must be a label of this clip.
      if (!frameRef.empty() && std::all_of(frameRef.begin(), frameRef.end(), ::isdigit))
        frame = std::stoi(frameRef);
      else if (auto f = def.frameOf(frameRef))
        frame = *f;
      else
        fail(def.file, where, cls + " uses a child '" + child + "' on frame '" + frameRef + "', which the clip lacks");
      // The name alone is not enough: the child must be on show at that frame. One spanning 5 to
      // 10 meets a need on frame 10 but not on 11.
      bool found = std::any_of(def.children.begin(), def.children.end(), [&child, frame](const ChildSpan& s) {
        return s.name == child && s.from <= frame && frame <= s.to;
      });
      if (!found)
        fail(def.file, where, cls + " uses the child '" + child + "' on frame " + std::to_string(frame) +
                                  ", where the clip has none");
    }
    // A behaviour that reaches into a child's behaviour needs that child's
    // clip to carry the class it expects.
    for (const auto& need : needs.childClasses) {
      const std::string& child = need.first;
      const std::string& wanted = need.second;
      bool placed = false;
      // Several spans may share a name, and each of them must carry the wanted class, so the loop
      // does not stop at the first match.
      for (const ChildSpan& s : def.children) {
        if (s.name != child) continue;
        placed = true;
        // Null means the child is art, a button or text, as unknown clip names were refused above.
        const ClipDef* c = s.kind == ChildKind::Clip ? clip(s.ref) : nullptr;
        if (c && c->behaviour == wanted) continue;
        std::string found = !c                      ? "it is not a clip"
                            : c->behaviour.empty() ? "clip '" + s.ref + "' has no class"
                                                   : "clip '" + s.ref + "' has class '" + c->behaviour + "'";
        fail(s.file, where + ", child '" + child + "'", cls + " needs a clip of class '" + wanted + "' here; " + found);
      }
      if (!placed) fail(def.file, where, cls + " uses the child '" + child + "', which the clip lacks");
    }
  }
  // A clip that holds itself, at any depth, would never finish being made.
  std::map<std::string, int> state;
  // Depth-first search with three states: 0 not seen, 1 on the current path, 2 finished. If A
  // holds B and B holds A, visiting B finds A still at 1, and the message blames B for holding
  // itself through A.
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    state[n] = 1;
    for (const ChildSpan& s : clips_.at(n).children) {
      if (s.kind != ChildKind::Clip) continue;
      if (state[s.ref] == 1) fail(clips_.at(n).file, "clip '" + n + "'", "holds itself through '" + s.ref + "'");
      // A finished clip is not entered again, so one used in many places costs a single visit.
      if (state[s.ref] == 0) visit(s.ref);
    }
    state[n] = 2;
  };
  for (const auto& entry : clips_)
    if (state[entry.first] == 0) visit(entry.first);
}

// Lets code insist on a clip and its class by name. An unknown clip and a wrong class both throw
// LibraryError.
void Library::requireClass(const std::string& name, const std::string& behaviour) const {
  const ClipDef* def = clip(name);
  if (!def) throw LibraryError("library: no clip '" + name + "'");
  if (def->behaviour != behaviour)
    fail(def->file, "clip '" + name + "'", "must carry the class '" + behaviour + "'");
}

const ClipDef* Library::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

// The pointer leads into the map's own entry. It stays valid as others are added, but not beyond
// the life of the library.
const ArtDef* Library::art(const std::string& id) const {
  auto it = art_.find(id);
  return it == art_.end() ? nullptr : &it->second;
}

const SoundDef* Library::sound(const std::string& id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? nullptr : &it->second;
}

}  // namespace clips
