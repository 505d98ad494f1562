/*
 * Turns lines of text into pointer, keyboard and timing input for a running session, and writes
 * what the session reports as lines of JSON. Lines are read in order and each is finished before
 * the next, so a query sees the effect of the commands above it. Commands that name an object look
 * it up on the stage at that moment, which means a path works only while its clip is on a frame
 * that holds it. Bad commands and content faults surface as exceptions, which the reading loop
 * turns into a numbered message and a stop.
 */
#include "app/Script.h"

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "shell/GameRoot.h"

namespace app {

using clips::DisplayObject;

namespace {

// A string of blanks alone gives an empty result. Carriage returns count as blanks, so script
// files with Windows line ends work.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

const char* kindName(DisplayObject::Kind k) {
  switch (k) {
    case DisplayObject::Kind::Clip: return "clip";
    case DisplayObject::Kind::Button: return "button";
    case DisplayObject::Kind::Art: return "art";
    case DisplayObject::Kind::Text: return "text";
  }
  return "?";
}

// One JSON object on one line, spaced as the driver's table writes it:
// {"event": "play", "sound": "SoundId", "loops": 9999}
std::string flat(const nlohmann::ordered_json& j) {
  std::string out = "{";
  // Only the top level gets the spaced layout; nested values keep the library's compact form. The
  // ordered type keeps keys in the order they were inserted.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it != j.begin()) out += ", ";
    out += nlohmann::json(it.key()).dump() + ": " + it.value().dump();
  }
  return out + "}";
}

// One hidden ancestor is enough to hide the object, whatever its own flag says.
bool shownOnStage(const DisplayObject& o) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible()) return false;
  return true;
}

// The object counts as being within itself. A null start gives false, so a hit test that finds
// nothing needs no check by the caller.
bool within(const DisplayObject* o, const DisplayObject& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

int parseCount(const std::string& s) {
  try {
    size_t used = 0;
    long n = std::stol(s, &used);
    // Comparing used with the length rejects trailing text such as "12x", which stol alone would
    // read as 12. Values too big for long throw and end in the same ScriptError.
    if (used == s.size() && n >= 0 && n <= 10'000'000) return static_cast<int>(n);
  } catch (const std::exception&) {
  }
  throw ScriptError("'" + s + "' is not a count of frames");
}

double parseNumber(const std::string& s) {
  try {
    size_t used = 0;
    double d = std::stod(s, &used);
    // stod accepts "inf" and "nan", so the finite check is what keeps them out of pointer
    // coordinates.
    if (used == s.size() && std::isfinite(d)) return d;
  } catch (const std::exception&) {
  }
  throw ScriptError("'" + s + "' is not a number");
}

const std::map<std::string, clips::KeyName> kKeys = {
    {"enter", clips::KeyName::Enter}, {"backspace", clips::KeyName::Backspace}, {"delete", clips::KeyName::Delete},
    {"left", clips::KeyName::Left},   {"right", clips::KeyName::Right},         {"home", clips::KeyName::Home},
    {"end", clips::KeyName::End},     {"tab", clips::KeyName::Tab},           {"up", clips::KeyName::Up},
    {"down", clips::KeyName::Down},
};

}  // namespace

// Stops at the first bad line, but the effects of the lines before it remain. Exceptions other
// than the two caught here pass on to the caller.
int Script::run(std::istream& in, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the reported number matches the file.
    ++number;
    try {
      command(line);
    } catch (const ScriptError& e) {
      err << "script line " << number << ": " << e.what() << "\n";
      return 2;
    } catch (const clips::ContentFault& e) {
      err << "script line " << number << ": " << e.what() << "\n";
      return 2;
    }
  }
  return 0;
}

DisplayObject& Script::object(const std::string& path) {
  DisplayObject* o = session_.stage().find(path);
  if (!o) throw ScriptError("no object at '" + path + "'");
  return *o;
}

// A point of the object's drawn shape that nothing above covers; failing
// that, any point of its shape (the click lands on whatever covers it).
void Script::pointAt(const std::string& path, double& x, double& y) {
  DisplayObject& o = object(path);
  if (!shownOnStage(o)) throw ScriptError("'" + path + "' is not visible");
  clips::Rect b = o.localBounds();
  if (b.empty()) throw ScriptError("'" + path + "' draws nothing");
  clips::Matrix m = o.worldMatrix();
  const auto& opts = session_.stage().options();
  bool haveFallback = false;
  double fx = 0, fy = 0;
  const int steps = 24;
  // Centre first, then a grid, so that a plain button is clicked in its middle.
  std::vector<std::pair<double, double>> pts{{b.x + b.w / 2, b.y + b.h / 2}};
  // Samples the middles of a 24 by 24 grid of cells. For a box 48 wide starting at 0 the columns
  // fall at 1, 3, 5 and so on up to 47, never on the edge.
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < steps; ++j) pts.emplace_back(b.x + b.w * (i + 0.5) / steps, b.y + b.h * (j + 0.5) / steps);
  for (auto [lx, ly] : pts) {
    // The bounds are only a box, so a sample can fall in a gap of the shape. This test uses the
    // object's own coordinates, while the hit test below needs stage coordinates.
    if (!o.shapeContains(lx, ly)) continue;
    double sx, sy;
    m.apply(lx, ly, sx, sy);
    if (sx < 0 || sy < 0 || sx >= opts.width || sy >= opts.height) continue;
    // A hit on a descendant counts as well, since clicking a clip usually lands on something
    // inside it.
    if (within(session_.stage().hitTest(sx, sy), o)) {
      x = sx;
      y = sy;
      return;
    }
    // Only the first usable covered point is kept, so the centre is preferred when it lies in the
    // shape.
    if (!haveFallback) {
      haveFallback = true;
      fx = sx;
      fy = sy;
    }
  }
  if (!haveFallback) throw ScriptError("'" + path + "' has no drawn shape on the stage");
  x = fx;
  y = fy;
}

void Script::printTree(const DisplayObject& o) {
  // Only clips have children, so the recursion ends at any other kind. Each parent is printed
  // before its descendants.
  if (o.kind() != DisplayObject::Kind::Clip) return;
  for (auto& c : static_cast<const clips::Clip&>(o).children()) {
    nlohmann::ordered_json j;
    j["path"] = c->path();
    j["kind"] = kindName(c->kind());
    if (c->kind() == DisplayObject::Kind::Clip) {
      auto& clip = static_cast<const clips::Clip&>(*c);
      j["frame"] = clip.currentFrame();
      const std::string* l = clip.currentLabel();
      j["label"] = l ? nlohmann::json(*l) : nlohmann::json(nullptr);
    } else {
      j["frame"] = nullptr;
      j["label"] = nullptr;
    }
    // This is the object's own flag: a child of a hidden clip can still print true.
    j["visible"] = c->visible();
    out_ << flat(j) << "\n";
    printTree(*c);
  }
}

void Script::command(const std::string& raw) {
  std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return;
  size_t sp = line.find(' ');
  // Without a space, sp is npos and substr returns the whole line as the command.
  std::string cmd = line.substr(0, sp);
  std::string arg = sp == std::string::npos ? "" : trim(line.substr(sp + 1));
  // "type" keeps its text as written, trailing blanks included.
  std::string rawArg;
  // Read from the raw line because arg has lost its outer blanks. The command check comes with it,
  // so "type " inside another command's argument is ignored.
  if (size_t p = raw.find("type "); cmd == "type" && p != std::string::npos) rawArg = raw.substr(p + 5);
  clips::Stage& stage = session_.stage();
  auto needArg = [&] {
    if (arg.empty()) throw ScriptError("'" + cmd + "' needs an argument");
  };

  if (cmd == "tick") {
    needArg();
    int n = parseCount(arg);
    // A closed window ends the ticking early without an error, and the script goes on to its next
    // line.
    for (int i = 0; i < n; ++i)
      if (!session_.frame()) return;
  } else if (cmd == "click" || cmd == "down" || cmd == "over") {
    needArg();
    double x, y;
    pointAt(arg, x, y);
    // The pointer moves first so the stage knows what lies under it before the press. "over" ends
    // there, "down" leaves the button held, and "click" also releases it.
    stage.pointerMove(x, y);
    if (cmd != "over") stage.pointerDown(x, y);
    if (cmd == "click") stage.pointerUp(x, y);
  } else if (cmd == "click-at" || cmd == "down-at") {
    std::istringstream ss(arg);
    std::string xs, ys, extra;
    // Reading a third word must fail, so "click-at 10 20 30" is rejected instead of losing the 30.
    if (!(ss >> xs >> ys) || (ss >> extra)) throw ScriptError("'" + cmd + "' needs X and Y");
    double x = parseNumber(xs), y = parseNumber(ys);
    stage.pointerMove(x, y);
    stage.pointerDown(x, y);
    if (cmd == "click-at") stage.pointerUp(x, y);
  } else if (cmd == "type") {
    stage.textInput(rawArg);
  } else if (cmd == "key") {
    auto it = kKeys.find(arg);
    if (it == kKeys.end()) throw ScriptError("unknown key '" + arg + "'");
    stage.key(it->second);
  } else if (cmd == "deactivate") {
    stage.deactivate();
  } else if (cmd == "echo") {
    out_ << arg << "\n";
  } else if (cmd == "store") {
    std::string name = "saveData";
    // The root's so field replaces the default store name when it is not empty.
    if (auto* r = stage.root().as<shell::GameRoot>(); r && !r->so.empty()) name = r->so;
    std::string out = "{";
    bool first = true;
    for (auto& [k, v] : stage.stores().open(name).data()) {
      out += (first ? "" : ", ") + nlohmann::json(k).dump() + ": " + v.json();
      first = false;
    }
    out_ << out << "}\n";
  } else if (cmd == "frame") {
    DisplayObject& o = arg.empty() ? stage.root() : object(arg);
    if (o.kind() != DisplayObject::Kind::Clip) throw ScriptError("'" + arg + "' is not a clip");
    auto& c = static_cast<clips::Clip&>(o);
    const std::string* l = c.currentLabel();
    out_ << "{\"frame\": " << c.currentFrame() << ", \"label\": " << (l ? nlohmann::json(*l).dump() : "null") << "}\n";
  } else if (cmd == "get") {
    needArg();
    // Splits at the last dot: "a/b.frame" reads frame from the object at "a/b". With no dot the
    // property is read from the root.
    size_t dot = arg.rfind('.');
    if (dot == std::string::npos) {
      out_ << stage.root().property(arg).json() << "\n";
    } else {
      DisplayObject& o = object(arg.substr(0, dot));
      out_ << o.property(arg.substr(dot + 1)).json() << "\n";
    }
  } else if (cmd == "tree") {
    printTree(arg.empty() ? stage.root() : object(arg));
  } else if (cmd == "sounds") {
    for (auto& e : session_.sounds.take()) {
      nlohmann::ordered_json j;
      j["event"] = e.event;
      // The keys depend on the event: stopAll has no sound, and only play has loops.
      if (e.event != "stopAll") j["sound"] = e.sound;
      if (e.event == "play") j["loops"] = e.loops;
      out_ << flat(j) << "\n";
    }
  } else if (cmd == "links") {
    for (auto& e : session_.links.take()) {
      nlohmann::ordered_json j;
      j["url"] = e.url;
      j["window"] = e.window.empty() ? nlohmann::json(nullptr) : nlohmann::json(e.window);
      out_ << flat(j) << "\n";
    }
  } else if (cmd == "trace") {
    for (auto& l : session_.trace.take()) out_ << flat({{"line", l}}) << "\n";
  } else if (cmd == "screenshot") {
    needArg();
    if (!session_.screenshot(arg)) throw ScriptError("could not write the screenshot '" + arg + "'");
  } else {
    throw ScriptError("unknown command '" + cmd + "'");
  }
  // Flushing per command lets a program on the other end of a pipe read the answer before it sends
  // its next line.
  out_.flush();
}

}  // namespace app
