/*
 * Drives a Session from text commands, one a line. Script::run reads the lines and turns
 * exceptions into a message and an exit code; Script::command splits a line, finds its entry in
 * the table, parses the argument in the form the entry's Takes value asks for and calls the
 * entry's handler. Handlers act on the session's stage or print to out_, mostly as one JSON object
 * a line. The same table yields the help text, so a new command needs just one entry. Bad input is
 * thrown as ScriptError from wherever it is found.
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

// Carriage returns count as blanks, so scripts with Windows line ends work. A line of blanks alone
// gives an empty string.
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
  // Built by hand because dump() puts no blanks after commas and colons. Only the top level is
  // spaced so; a nested value keeps the compact form. The ordered type keeps the keys in the order
  // they were set.
  std::string out = "{";
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it != j.begin()) out += ", ";
    out += nlohmann::json(it.key()).dump() + ": " + it.value().dump();
  }
  return out + "}";
}

// The object's own flag is not enough: a visible child of a hidden clip is not shown, so every
// parent is checked up to the root.
bool shownOnStage(const DisplayObject& o) {
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible()) return false;
  return true;
}

// True for the ancestor itself as well. A null object gives false, so a hit test that found
// nothing can be passed straight in.
bool within(const DisplayObject* o, const DisplayObject& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// Accepts 0 up to kMaxTick. "12x" is refused because stol stops after two of its three characters,
// and "-3" because it is negative.
int parseCount(const std::string& s) {
  long n = -1;
  try {
    size_t used = 0;
    n = std::stol(s, &used);
    if (used != s.size()) n = -1;
  } catch (const std::out_of_range&) {
    // Too big even for long: set just above the limit so that the message speaks of too many
    // frames, not of a bad number.
    n = Script::kMaxTick + 1L;
  } catch (const std::exception&) {
  }
  if (n < 0) throw ScriptError("'" + s + "' is not a count of frames");
  // A run of millions of frames looks like a hang; a script that means it
  // can say so in several lines.
  if (n > Script::kMaxTick)
    throw ScriptError("'" + s + "' is more frames than one tick runs (at most " + std::to_string(Script::kMaxTick) + ")");
  return static_cast<int>(n);
}

// The whole word must be used up, so "5px" is refused while "1e2" gives 100. stod also reads "inf"
// and "nan", which the isfinite test turns away.
double parseNumber(const std::string& s) {
  try {
    size_t used = 0;
    double d = std::stod(s, &used);
    if (used == s.size() && std::isfinite(d)) return d;
  } catch (const std::exception&) {
  }
  throw ScriptError("'" + s + "' is not a number");
}

// Read both by the `key` command and by its help text, so a key added here works and is documented
// at once.
const std::vector<std::pair<std::string, clips::KeyName>> kKeys = {
    {"enter", clips::KeyName::Enter}, {"backspace", clips::KeyName::Backspace}, {"delete", clips::KeyName::Delete},
    {"left", clips::KeyName::Left},   {"right", clips::KeyName::Right},         {"up", clips::KeyName::Up},
    {"down", clips::KeyName::Down},   {"home", clips::KeyName::Home},           {"end", clips::KeyName::End},
    {"tab", clips::KeyName::Tab},
};

// The backticks mark names in the help; writeHelp strips them for plain output.
std::string keyList() {
  std::string s;
  for (auto& [name, key] : kKeys) s += (s.empty() ? "`" : ", `") + name + "`";
  return s;
}

}  // namespace

// What a command takes after its name.
enum class Takes {
  Nothing,
  Word,      // the rest of the line, trimmed, not empty
  Optional,  // the same, may be empty
  Text,      // the rest of the line as written, blanks included
  Point,     // X Y, stage coordinates
  Count,     // N frames
};

// Only the fields that belong to the command's Takes value are set; the others keep their
// defaults.
struct Script::Args {
  std::string text;
  double x = 0, y = 0;
  int count = 0;
};

// The handler is a plain function pointer, so the lambdas in the table must capture nothing and
// get the Script as an argument.
struct Script::Command {
  std::string name;
  std::string args;  // as the usage line shows them
  Takes takes;
  std::string help;
  void (*run)(Script&, const Args&);
};

// Built once, at the first call, and shared by all scripts. The order here is the order of the
// help. Names must be unique, since the lookup in command keeps the last match.
const std::vector<Script::Command>& Script::table() {
  using T = Takes;
  static const std::vector<Command> commands = {
      {"tick", "N", T::Count, "runs N display frames (32 a second), at most " + std::to_string(kMaxTick) + " in one line",
       [](Script& s, const Args& a) {
         // Ends early when frame() returns false; the rest of the count is dropped without an
         // error, and the script goes on with its next line.
         for (int i = 0; i < a.count; ++i)
           if (!s.session_.frame()) return;
       }},
      {"click", "PATH", T::Word, "pointer down and up on a visible, uncovered point of PATH's drawn shape",
       [](Script& s, const Args& a) { s.pressOn(a.text, true, true); }},
      {"down", "PATH", T::Word, "pointer down alone, where `click` would press",
       [](Script& s, const Args& a) { s.pressOn(a.text, true, false); }},
      {"over", "PATH", T::Word, "pointer over alone, where `click` would press",
       [](Script& s, const Args& a) { s.pressOn(a.text, false, false); }},
      {"click-at", "X Y", T::Point, "pointer down and up at stage coordinates X Y",
       [](Script& s, const Args& a) { s.press(a.x, a.y, true, true); }},
      {"down-at", "X Y", T::Point, "pointer down alone at stage coordinates X Y",
       [](Script& s, const Args& a) { s.press(a.x, a.y, true, false); }},
      {"type", "TEXT", T::Text, "types TEXT, the rest of the line as written, into the focused field",
       [](Script& s, const Args& a) { s.session_.stage().textInput(a.text); }},
      {"key", "NAME", T::Word, "one key: " + keyList(),
       [](Script& s, const Args& a) {
         // The return leaves the handler at the first match, so the throw below is reached only
         // for an unknown name.
         for (auto& [name, key] : kKeys)
           if (name == a.text) return s.session_.stage().key(key);
         throw ScriptError("unknown key '" + a.text + "'");
       }},
      {"deactivate", "", T::Nothing, "the application loses focus",
       [](Script& s, const Args&) { s.session_.stage().deactivate(); }},
      {"echo", "TEXT", T::Optional, "prints TEXT", [](Script& s, const Args& a) { s.out_ << a.text << "\n"; }},
      {"store", "", T::Nothing, "prints the save store as one JSON object", [](Script& s, const Args&) { s.printStore(); }},
      {"frame", "[PATH]", T::Optional, "prints `{\"frame\": N, \"label\": L}` of the root or of PATH",
       [](Script& s, const Args& a) { s.printFrame(a.text); }},
      {"get", "[PATH.]NAME", T::Word,
       "prints a member of the game root, or a member or property (`x`, `y`, `visible`, `alpha`, `rotation`, `width`, "
       "`text`, `frame`, `label`) of PATH; an undefined one prints `null`",
       [](Script& s, const Args& a) { s.printMember(a.text); }},
      {"tree", "[PATH]", T::Optional, "prints the display tree below the root or PATH, one JSON object a line",
       [](Script& s, const Args& a) { s.printTree(a.text.empty() ? s.session_.stage().root() : s.object(a.text)); }},
      {"sounds", "", T::Nothing, "prints the sounds played and stopped since the last `sounds`",
       [](Script& s, const Args&) {
         for (auto& e : s.session_.sounds.take()) {
           nlohmann::ordered_json j;
           j["event"] = e.event;
           // Keys that do not apply are left out, not set to null: stopAll names no sound, and
           // only play has loops.
           if (e.event != "stopAll") j["sound"] = e.sound;
           if (e.event == "play") j["loops"] = e.loops;
           s.out_ << flat(j) << "\n";
         }
       }},
      {"links", "", T::Nothing, "prints the pages opened since the last `links`",
       [](Script& s, const Args&) {
         for (auto& e : s.session_.links.take()) {
           nlohmann::ordered_json j;
           j["url"] = e.url;
           // An empty window name prints as null. Both arms are json values because the
           // conditional needs a common type.
           j["window"] = e.window.empty() ? nlohmann::json(nullptr) : nlohmann::json(e.window);
           s.out_ << flat(j) << "\n";
         }
       }},
      {"trace", "", T::Nothing, "prints the trace lines written since the last `trace`",
       [](Script& s, const Args&) {
         for (auto& l : s.session_.trace.take()) s.out_ << flat({{"line", l}}) << "\n";
       }},
      {"screenshot", "FILE", T::Word, "writes the current frame to a PNG",
       [](Script& s, const Args& a) {
         if (!s.session_.screenshot(a.text)) throw ScriptError("could not write the screenshot '" + a.text + "'");
       }},
  };
  return commands;
}

// The usage is the name plus its argument form, such as "tick N", or the bare name for a command
// without arguments.
std::vector<ScriptCommandHelp> Script::commands() {
  std::vector<ScriptCommandHelp> all;
  for (const Command& c : table()) all.push_back({c.args.empty() ? c.name : c.name + " " + c.args, c.help});
  return all;
}

void Script::writeHelp(std::ostream& out) {
  for (auto& [usage, help] : commands()) {
    std::string plain;
    for (char ch : help)
      if (ch != '`') plain += ch;
    // Pads the usage to 18 columns, so "tick N" gets 12 blanks. A usage of 18 or more characters
    // still gets one, to keep it apart from the help.
    out << "  " << usage << std::string(usage.size() < 18 ? 18 - usage.size() : 1, ' ') << plain << "\n";
  }
}

// Stops at the first line that fails, and what earlier lines did stays done. Returns 0 at the end
// of the input, 2 for a refused line or a content fault, and 1 for any other standard exception.
int Script::run(std::istream& in, std::ostream& err) {
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank lines and comments too, so that the number matches the script in an editor.
    ++number;
    try {
      command(line);
    } catch (const ScriptError& e) {
      err << "script line " << number << ": " << e.what() << "\n";
      return 2;
    } catch (const clips::ContentFault& e) {
      err << "script line " << number << ": " << e.what() << "\n";
      return 2;
    } catch (const std::exception& e) {
      // A fault of the game itself: said, not a crash.
      err << "script line " << number << ": the game failed: " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

// Runs one line and lets its exceptions pass to the caller; run reports them. Blank lines do
// nothing, nor do lines whose first character after any indent is #.
void Script::command(const std::string& raw) {
  std::string line = trim(raw);
  if (line.empty() || line[0] == '#') return;
  size_t sp = line.find_first_of(" \t");
  std::string name = line.substr(0, sp);
  std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
  const Command* cmd = nullptr;
  for (const Command& c : table())
    if (c.name == name) cmd = &c;
  if (!cmd) throw ScriptError("unknown command '" + name + "'");

  // The argument's form is checked before the handler runs, so a line with a malformed argument is
  // refused before it touches the game.
  Args a;
  switch (cmd->takes) {
    case Takes::Nothing:
      if (!trim(rest).empty()) throw ScriptError("'" + name + "' takes no argument");
      break;
    case Takes::Word:
    case Takes::Count:
      a.text = trim(rest);
      if (a.text.empty()) throw ScriptError("'" + name + "' needs an argument");
      if (cmd->takes == Takes::Count) a.count = parseCount(a.text);
      break;
    case Takes::Optional: a.text = trim(rest); break;
    case Takes::Text: {
      // As written: after the name and one blank, trailing blanks included.
      size_t at = raw.find(name) + name.size();
      // Cut from the raw line because trim has already eaten the trailing blanks. For "  type hi "
      // the name ends at 6, so the text starts at 7 and is "hi " with its blank. A bare "type"
      // gives an empty text.
      a.text = at < raw.size() ? raw.substr(at + 1) : "";
      break;
    }
    case Takes::Point: {
      std::istringstream ss(rest);
      std::string xs, ys, extra;
      // Exactly two words: "10,20" is a single word and is refused, as is a third one.
      if (!(ss >> xs >> ys) || (ss >> extra)) throw ScriptError("'" + name + "' needs X and Y");
      a.x = parseNumber(xs);
      a.y = parseNumber(ys);
      break;
    }
  }
  cmd->run(*this, a);
  // Sends the output on after each command, so that a program reading it through a pipe need not
  // wait for the script to end.
  out_.flush();
}

// Turns a path into a reference or a ScriptError, so callers need no null check.
DisplayObject& Script::object(const std::string& path) {
  DisplayObject* o = session_.stage().find(path);
  if (!o) throw ScriptError("no object at '" + path + "'");
  return *o;
}

// A point of the object's drawn shape on the stage that nothing above
// covers; failing that, any point of its shape on the stage (the click lands
// on whatever covers it).
void Script::pointAt(const std::string& path, double& x, double& y) {
  DisplayObject& o = object(path);
  if (!shownOnStage(o)) throw ScriptError("'" + path + "' is not visible");
  clips::Rect b = o.localBounds();
  if (b.empty()) throw ScriptError("'" + path + "' draws nothing");
  clips::Matrix m = o.worldMatrix();
  const auto& opts = session_.stage().options();
  bool drawn = false, haveFallback = false;
  double fx = 0, fy = 0;
  // Gives 576 grid points, tried after the centre.
  const int steps = 24;
  // Centre first, then a grid, so that a plain button is clicked in its middle.
  std::vector<std::pair<double, double>> pts{{b.x + b.w / 2, b.y + b.h / 2}};
  // The half step puts each point in the middle of its cell, off the edge of the box: a width of
  // 48 is sampled at 1, 3 and so on up to 47.
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < steps; ++j) pts.emplace_back(b.x + b.w * (i + 0.5) / steps, b.y + b.h * (j + 0.5) / steps);
  for (auto [lx, ly] : pts) {
    // The shape is tested in the object's own coordinates; the matrix then takes the point to the
    // stage for the tests that follow.
    if (!o.shapeContains(lx, ly)) continue;
    drawn = true;
    double sx, sy;
    m.apply(lx, ly, sx, sy);
    // The right and bottom edges are outside: with a width of 960, x may reach just below 960.
    if (sx < 0 || sy < 0 || sx >= opts.width || sy >= opts.height) continue;
    // A hit on a child of the object counts too, as when a clip's click lands on the art inside
    // it.
    if (within(session_.stage().hitTest(sx, sy), o)) {
      x = sx;
      y = sy;
      return;
    }
    // Keeps the first covered point, which is the centre when the centre is on the shape and on
    // the stage.
    if (!haveFallback) {
      haveFallback = true;
      fx = sx;
      fy = sy;
    }
  }
  // Off the stage the player cannot reach it, just as a hidden object.
  if (drawn && !haveFallback) throw ScriptError("'" + path + "' lies outside the stage");
  // Reached with no point at all: the bounds were not empty, but no sample fell on the drawn
  // shape.
  if (!haveFallback) throw ScriptError("'" + path + "' has no drawn shape");
  x = fx;
  y = fy;
}

// The move comes first so that the stage has the pointer at the point before the press. With both
// flags false this is `over`; with DOWN alone the button stays down for later lines.
void Script::press(double x, double y, bool down, bool up) {
  clips::Stage& stage = session_.stage();
  stage.pointerMove(x, y);
  if (down) stage.pointerDown(x, y);
  if (up) stage.pointerUp(x, y);
}

// The point is chosen once and used for both press and release, even if the press moves the
// object. If no point is found, pointAt throws before any pointer event is sent.
void Script::pressOn(const std::string& path, bool down, bool up) {
  double x, y;
  pointAt(path, x, y);
  press(x, y, down, up);
}

// Goes depth first, each child before its own children. The starting object itself is not printed,
// and one that is not a clip prints nothing.
void Script::printTree(const DisplayObject& o) {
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
    // The object's own flag alone: a child of a hidden clip can still print true here, though
    // `click` would refuse it.
    j["visible"] = c->visible();
    out_ << flat(j) << "\n";
    printTree(*c);
  }
}

void Script::printStore() {
  clips::Stage& stage = session_.stage();
  std::string name = "saveData";
  // Stays with "saveData" when the root is not a GameRoot or its so is empty.
  if (auto* r = stage.root().as<shell::GameRoot>(); r && !r->so.empty()) name = r->so;
  std::string out = "{";
  bool first = true;
  for (auto& [k, v] : stage.stores().open(name).data()) {
    // Put together as text because the value's json() already returns JSON; passed to flat it
    // would be quoted again as a string. An empty store prints {}.
    out += (first ? "" : ", ") + nlohmann::json(k).dump() + ": " + v.json();
    first = false;
  }
  out_ << out << "}\n";
}

void Script::printFrame(const std::string& path) {
  DisplayObject& o = path.empty() ? session_.stage().root() : object(path);
  // The kind check guards the cast below, since only clips have frames and labels.
  if (o.kind() != DisplayObject::Kind::Clip) throw ScriptError("'" + path + "' is not a clip");
  auto& c = static_cast<clips::Clip&>(o);
  const std::string* l = c.currentLabel();
  out_ << "{\"frame\": " << c.currentFrame() << ", \"label\": " << (l ? nlohmann::json(*l).dump() : "null") << "}\n";
}

void Script::printMember(const std::string& name) {
  // Splits at the last dot: "zooms/dialPuzzle.x" asks for x of the object zooms/dialPuzzle. A name
  // without a dot is looked up on the root.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos)
    out_ << session_.stage().root().property(name).json() << "\n";
  else
    out_ << object(name.substr(0, dot)).property(name.substr(dot + 1)).json() << "\n";
}

}  // namespace app
