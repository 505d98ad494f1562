#include "clips/Library.h"

#include <algorithm>
#include <functional>
#include <set>

#include "clips/Params.h"

namespace clips {

using nlohmann::json;

const std::string* ClipDef::labelOf(int frame) const {
  if (frame < 1 || frame > static_cast<int>(frameLabel.size())) return nullptr;
  const std::string& l = frameLabel[frame - 1];
  return l.empty() ? nullptr : &l;
}

std::optional<int> ClipDef::frameOf(const std::string& label) const {
  auto it = labels.find(label);
  if (it == labels.end()) return std::nullopt;
  return it->second;
}

static void fail(const std::string& file, const std::string& where, const std::string& what) {
  throw LibraryError(file + ": " + where + ": " + what);
}

static void onlyKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& file,
                     const std::string& where) {
  for (auto& [k, v] : j.items()) {
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; }))
      fail(file, where, "unknown field '" + k + "'");
  }
}

static double num(const json& j, const char* key, double dflt, const std::string& file, const std::string& where) {
  if (!j.contains(key)) return dflt;
  if (!j[key].is_number()) fail(file, where, std::string("'") + key + "' must be a number");
  return j[key].get<double>();
}

static std::string str(const json& j, const char* key, const std::string& dflt, const std::string& file,
                       const std::string& where) {
  if (!j.contains(key)) return dflt;
  if (!j[key].is_string()) fail(file, where, std::string("'") + key + "' must be a text");
  return j[key].get<std::string>();
}

static json parseText(const std::string& file, const std::string& text) {
  try {
    return json::parse(text, nullptr, true, /*ignore_comments=*/true);
  } catch (const json::parse_error& e) {
    throw LibraryError(file + ": not valid JSON: " + e.what());
  }
}

Library Library::load(AssetFiles& files, ArtShapes& shapes, const std::map<std::string, BehaviourNeeds>& behaviours) {
  Library lib;
  auto list = files.list("library", ".json");
  if (list.empty()) throw LibraryError("library: no clip files (library/*.json) in the asset folder");
  for (const std::string& f : list) {
    auto text = files.read(f);
    if (!text) throw LibraryError(f + ": cannot be read");
    lib.addFile(f, *text, files, shapes);
  }
  lib.check(behaviours);
  return lib;
}

void Library::addFile(const std::string& file, const std::string& text, AssetFiles& files, ArtShapes& shapes) {
  json j = parseText(file, text);
  if (!j.is_object()) fail(file, "top level", "must be an object");
  if (j.contains("sounds")) {
    onlyKeys(j, {"sounds"}, file, "top level");
    for (auto& [id, path] : j["sounds"].items()) {
      if (!path.is_string()) fail(file, "sound '" + id + "'", "must name a file");
      std::string p = path.get<std::string>();
      if (!files.exists(p)) fail(file, "sound '" + id + "'", "no file '" + p + "'");
      sounds_[id] = {id, p};
    }
    return;
  }
  if (j.contains("clips")) {
    onlyKeys(j, {"clips"}, file, "top level");
    if (!j["clips"].is_array()) fail(file, "clips", "must be a list");
    for (auto& c : j["clips"]) addClip(c, file, files, shapes);
    return;
  }
  addClip(j, file, files, shapes);
}

void Library::addClip(const json& j, const std::string& file, AssetFiles& files, ArtShapes& shapes) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    fail(file, "clip", "every clip needs a \"name\"");
  ClipDef def;
  def.name = j["name"].get<std::string>();
  std::string where = "clip '" + def.name + "'";
  onlyKeys(j, {"name", "class", "params", "frames", "labels", "children"}, file, where);
  if (clips_.count(def.name)) fail(file, where, "defined twice (also in " + clips_[def.name].file + ")");
  def.file = file;
  def.behaviour = str(j, "class", "", file, where);
  def.params = j.value("params", json::object());
  def.frames = static_cast<int>(num(j, "frames", 1, file, where));
  if (def.frames < 1) fail(file, where, "needs at least one frame");
  def.frameLabel.assign(def.frames, "");
  if (j.contains("labels")) {
    if (!j["labels"].is_object()) fail(file, where, "'labels' must map labels to frames");
    for (auto& [label, f] : j["labels"].items()) {
      if (!f.is_number_integer()) fail(file, where + ", label '" + label + "'", "must name a frame number");
      int n = f.get<int>();
      if (n < 1 || n > def.frames)
        fail(file, where + ", label '" + label + "'", "frame " + std::to_string(n) + " is outside 1.." +
                                                          std::to_string(def.frames));
      if (!def.frameLabel[n - 1].empty())
        fail(file, where + ", label '" + label + "'", "frame " + std::to_string(n) + " already carries '" +
                                                          def.frameLabel[n - 1] + "'");
      def.labels[label] = n;
      def.frameLabel[n - 1] = label;
    }
  }
  if (j.contains("children")) addChildren(def, j["children"], file, files, shapes, 0);
  clips_[def.name] = std::move(def);
}

const ArtDef& Library::useArt(const std::string& id, const std::string& where, AssetFiles& files, ArtShapes& shapes) {
  if (auto it = art_.find(id); it != art_.end()) return it->second;
  std::string path = "art/" + id + ".svg";
  if (!files.exists(path)) throw LibraryError(where + ": unknown art '" + id + "' (no file " + path + ")");
  auto size = shapes.measure(path);
  if (!size) throw LibraryError(where + ": art '" + id + "' (" + path + ") is not a readable SVG picture");
  return art_[id] = ArtDef{id, path, size->first, size->second};
}

void Library::addChildren(ClipDef& def, const json& list, const std::string& file, AssetFiles& files,
                          ArtShapes& shapes, int depth) {
  std::string where = "clip '" + def.name + "'";
  if (!list.is_array()) fail(file, where, "'children' must be a list");
  auto frameRef = [&](const json& f, const std::string& at) -> int {
    if (f.is_number_integer()) {
      int n = f.get<int>();
      if (n < 1 || n > def.frames) fail(file, at, "frame " + std::to_string(n) + " is outside 1.." + std::to_string(def.frames));
      return n;
    }
    if (f.is_string()) {
      auto n = def.frameOf(f.get<std::string>());
      if (!n) fail(file, at, "no frame labelled '" + f.get<std::string>() + "'");
      return *n;
    }
    fail(file, at, "a frame is a number or a label");
    return 0;
  };
  int index = 0;
  for (const json& c : list) {
    ++index;
    if (!c.is_object()) fail(file, where, "child " + std::to_string(index) + " must be an object");
    if (c.contains("include")) {
      onlyKeys(c, {"include"}, file, where);
      if (depth > 8) fail(file, where, "includes nest too deep");
      std::string inc = "library/" + str(c, "include", "", file, where);
      auto text = files.read(inc);
      if (!text) fail(file, where, "included file '" + inc + "' cannot be read");
      json ij = parseText(inc, *text);
      if (!ij.is_object() || !ij.contains("children")) fail(inc, "top level", "an included file holds {\"children\": [...]}");
      onlyKeys(ij, {"children", "about"}, inc, "top level");
      addChildren(def, ij["children"], inc, files, shapes, depth + 1);
      continue;
    }
    ChildSpan s;
    s.file = file;
    s.name = str(c, "name", "", file, where);
    std::string at = where + ", child " + (s.name.empty() ? "#" + std::to_string(index) : "'" + s.name + "'");
    onlyKeys(c, {"name", "clip", "art", "button", "text", "frame", "frames", "x", "y", "rotation", "scale", "scaleX",
                 "scaleY", "alpha", "keys", "visible", "mouse"},
             file, at);
    int kinds = c.contains("clip") + c.contains("art") + c.contains("button") + c.contains("text");
    if (kinds != 1) fail(file, at, "needs exactly one of \"clip\", \"art\", \"button\", \"text\"");
    if (c.contains("clip")) {
      s.kind = ChildKind::Clip;
      s.ref = str(c, "clip", "", file, at);
    } else if (c.contains("art")) {
      s.kind = ChildKind::Art;
      s.ref = str(c, "art", "", file, at);
      useArt(s.ref, file + ": " + at, files, shapes);
    } else if (c.contains("button")) {
      s.kind = ChildKind::Button;
      const json& b = c["button"];
      if (b.is_string()) {
        s.button.up = b.get<std::string>();
      } else {
        if (!b.is_object()) fail(file, at, "'button' is an art id or {\"up\", \"over\", \"down\", \"hit\"}");
        onlyKeys(b, {"up", "over", "down", "hit"}, file, at);
        s.button.up = str(b, "up", "", file, at);
        s.button.over = str(b, "over", "", file, at);
        s.button.down = str(b, "down", "", file, at);
        s.button.hit = str(b, "hit", "", file, at);
      }
      if (s.button.up.empty()) fail(file, at, "a button needs its \"up\" art");
      for (auto* id : {&s.button.up, &s.button.over, &s.button.down, &s.button.hit})
        if (!id->empty()) useArt(*id, file + ": " + at, files, shapes);
    } else {
      s.kind = ChildKind::Text;
      const json& t = c["text"];
      if (!t.is_object()) fail(file, at, "'text' must be an object");
      onlyKeys(t, {"text", "font", "size", "color", "align", "middle", "bold", "italic", "width", "height", "input",
                   "multiline"},
               file, at);
      s.text.text = str(t, "text", "", file, at);
      s.text.style.font = str(t, "font", s.text.style.font, file, at);
      s.text.style.size = num(t, "size", s.text.style.size, file, at);
      s.text.style.color = str(t, "color", s.text.style.color, file, at);
      s.text.style.align = str(t, "align", s.text.style.align, file, at);
      s.text.style.middle = t.value("middle", false);
      s.text.style.bold = t.value("bold", false);
      s.text.style.italic = t.value("italic", false);
      s.text.width = num(t, "width", s.text.width, file, at);
      s.text.height = num(t, "height", s.text.height, file, at);
      s.text.input = t.value("input", false);
      s.text.multiline = t.value("multiline", true);
      if (s.text.style.align != "left" && s.text.style.align != "center" && s.text.style.align != "right")
        fail(file, at, "align is left, center or right");
    }
    if (c.contains("frame")) {
      s.from = s.to = frameRef(c["frame"], at);
    } else if (c.contains("frames")) {
      const json& fr = c["frames"];
      if (!fr.is_array() || fr.size() != 2) fail(file, at, "'frames' is [first, last]");
      s.from = frameRef(fr[0], at);
      s.to = frameRef(fr[1], at);
      if (s.to < s.from) fail(file, at, "'frames' ends before it starts");
    } else {
      s.from = 1;
      s.to = def.frames;
    }
    Key first;
    first.frame = s.from;
    first.x = num(c, "x", 0, file, at);
    first.y = num(c, "y", 0, file, at);
    first.rotation = num(c, "rotation", 0, file, at);
    double sc = num(c, "scale", 1, file, at);
    first.scaleX = num(c, "scaleX", sc, file, at);
    first.scaleY = num(c, "scaleY", sc, file, at);
    first.alpha = num(c, "alpha", 1, file, at);
    s.keys.push_back(first);
    if (c.contains("keys")) {
      if (!c["keys"].is_array()) fail(file, at, "'keys' must be a list");
      for (const json& k : c["keys"]) {
        if (!k.is_object() || !k.contains("frame")) fail(file, at, "every key needs a \"frame\"");
        onlyKeys(k, {"frame", "x", "y", "rotation", "scale", "scaleX", "scaleY", "alpha"}, file, at + ", key");
        Key prev = s.keys.back();
        Key key = prev;
        key.frame = frameRef(k["frame"], at + ", key");
        if (key.frame < s.from || key.frame > s.to) fail(file, at + ", key", "frame outside the child's span");
        if (key.frame <= prev.frame && !(s.keys.size() == 1 && key.frame == prev.frame))
          fail(file, at + ", key", "key frames must rise");
        key.x = num(k, "x", prev.x, file, at);
        key.y = num(k, "y", prev.y, file, at);
        key.rotation = num(k, "rotation", prev.rotation, file, at);
        if (k.contains("scale")) key.scaleX = key.scaleY = num(k, "scale", 1, file, at);
        key.scaleX = num(k, "scaleX", key.scaleX, file, at);
        key.scaleY = num(k, "scaleY", key.scaleY, file, at);
        key.alpha = num(k, "alpha", prev.alpha, file, at);
        if (s.keys.size() == 1 && key.frame == prev.frame)
          s.keys.back() = key;
        else
          s.keys.push_back(key);
      }
    }
    s.visible = c.value("visible", true);
    s.mouse = c.value("mouse", true);
    def.children.push_back(std::move(s));
  }
}

void Library::check(const std::map<std::string, BehaviourNeeds>& behaviours) const {
  for (auto& [name, def] : clips_) {
    std::string where = "clip '" + name + "'";
    for (auto& s : def.children) {
      if (s.kind == ChildKind::Clip && !clips_.count(s.ref))
        fail(s.file, where + ", child '" + s.name + "'", "unknown clip '" + s.ref + "'");
    }
    if (def.behaviour.empty()) continue;
    auto it = behaviours.find(def.behaviour);
    if (it == behaviours.end()) fail(def.file, where, "unknown class '" + def.behaviour + "'");
    const BehaviourNeeds& needs = it->second;
    if (def.frames < needs.minFrames)
      fail(def.file, where, "class '" + def.behaviour + "' needs at least " + std::to_string(needs.minFrames) +
                                " frames, the clip has " + std::to_string(def.frames));
    if (needs.params) try {
        needs.params(def);
      } catch (const ParamError& e) {
        fail(def.file, where + ", params entry '" + e.entry + "'", e.what());
      }
    for (auto& [label, frame] : needs.labels) {
      auto f = def.frameOf(label);
      if (!f) fail(def.file, where, "class '" + def.behaviour + "' needs the label '" + label + "' on frame " + std::to_string(frame));
      if (frame != 0 && *f != frame)
        fail(def.file, where, "label '" + label + "' stands on frame " + std::to_string(*f) + "; class '" +
                                  def.behaviour + "' needs it on frame " + std::to_string(frame));
    }
    for (auto& [frameRef, child] : needs.children) {
      int frame = 0;
      if (!frameRef.empty() && std::all_of(frameRef.begin(), frameRef.end(), ::isdigit))
        frame = std::stoi(frameRef);
      else if (auto f = def.frameOf(frameRef))
        frame = *f;
      else
        fail(def.file, where, "class '" + def.behaviour + "' uses a child '" + child + "' on frame '" + frameRef +
                                  "', which the clip lacks");
      bool found = std::any_of(def.children.begin(), def.children.end(), [&](const ChildSpan& s) {
        return s.name == child && s.from <= frame && frame <= s.to;
      });
      if (!found)
        fail(def.file, where, "class '" + def.behaviour + "' uses the child '" + child + "' on frame " +
                                  std::to_string(frame) + ", where the clip has none");
    }
  }
  // A clip that holds itself, at any depth, would never finish being made.
  std::map<std::string, int> state;
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    state[n] = 1;
    for (auto& s : clips_.at(n).children) {
      if (s.kind != ChildKind::Clip) continue;
      if (state[s.ref] == 1) fail(clips_.at(n).file, "clip '" + n + "'", "holds itself through '" + s.ref + "'");
      if (state[s.ref] == 0) visit(s.ref);
    }
    state[n] = 2;
  };
  for (auto& [n, d] : clips_)
    if (state[n] == 0) visit(n);
}

const ClipDef* Library::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

const ArtDef* Library::art(const std::string& id) const {
  auto it = art_.find(id);
  return it == art_.end() ? nullptr : &it->second;
}

const SoundDef* Library::sound(const std::string& id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? nullptr : &it->second;
}

}  // namespace clips
