#pragma once
// The clip library: every library clip's frames, labels and child spans, as
// read from assets/library/*.json (the format is documented in
// assets/FORMAT.md), and the art and sounds they name.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace clips {

class LibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Key {
  int frame = 1;
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
};

enum class ChildKind { Clip, Button, Art, Text };

struct TextStyle {
  std::string font = "DejaVu Sans";
  double size = 16;
  std::string color = "#f4e2a1";
  std::string align = "left";  // left, center, right
  bool middle = false;         // centred in the box's height rather than at its top
  bool bold = false;
  bool italic = false;
  bool balance = false;  // wrapped lines evened out, so that no word is left alone on the last
};

struct TextDef {
  std::string text;
  TextStyle style;
  double width = 200, height = 30;
  bool input = false;
  bool multiline = true;
};

struct ButtonDef {
  std::string up, over, down, hit;  // art ids; over, down, hit default to up
};

struct ChildSpan {
  std::string name;  // instance name; empty for an unnamed piece
  ChildKind kind = ChildKind::Art;
  std::string ref;   // library clip name (Clip) or art id (Art)
  ButtonDef button;
  TextDef text;
  int from = 1, to = 1;
  std::vector<Key> keys;  // sorted by frame, at least one
  bool visible = true;
  bool mouse = true;
  std::string file;  // where it was written, for messages
};

struct ClipDef {
  std::string name;
  std::string behaviour;  // registered behaviour class, or empty
  nlohmann::json params;  // constants handed to the behaviour
  int frames = 1;
  std::map<std::string, int> labels;
  std::vector<std::string> frameLabel;  // index = frame - 1
  std::vector<ChildSpan> children;      // bottom to top
  std::string file;

  const std::string* labelOf(int frame) const;
  std::optional<int> frameOf(const std::string& label) const;
};

struct ArtDef {
  std::string id;    // path below art/ without ".svg"
  std::string path;  // relative to the asset folder
  double width = 0, height = 0;
};

struct SoundDef {
  std::string id;
  std::string path;
};

// File access for the loader; the platform reads real files.
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;
  virtual std::optional<std::string> read(const std::string& relPath) = 0;
  virtual std::vector<std::string> list(const std::string& relDir, const std::string& ext) = 0;
  virtual bool exists(const std::string& relPath) = 0;
  // Whether the path, links followed, stays inside the asset folder.
  virtual bool inside(const std::string& relPath) { return true; }
};

// Art sizes and drawn shapes, in the art's own units.
class ArtShapes {
 public:
  virtual ~ArtShapes() = default;
  // Width and height of an art file, or nothing when it is not valid art.
  virtual std::optional<std::pair<double, double>> measure(const std::string& relPath) = 0;
  virtual bool opaqueAt(const ArtDef& art, double x, double y) = 0;
  // The art will likely show soon: a drawing back end may get it ready.
  virtual void prepare(const ArtDef& art) {}
};

// What a behaviour class expects of the clips it is bound to; checked when
// the library loads, so that a broken library is refused up front.
struct BehaviourNeeds {
  std::vector<std::pair<std::string, int>> labels;           // label on exactly this frame (0: anywhere)
  std::vector<std::pair<std::string, std::string>> children;  // child name on a frame (number or label)
  // Children whose behaviour the class reaches into: child name, the class
  // that every clip placed under that name must carry.
  std::vector<std::pair<std::string, std::string>> childClasses;
  int minFrames = 1;
  // Reads the clip's params as the behaviour will, throwing ParamError at a
  // missing or mistyped entry; the loader runs it on every clip of the class.
  std::function<void(const ClipDef& def)> params;
};

class Library {
 public:
  // Reads library/*.json below the asset folder; throws LibraryError naming
  // the file and entry at fault.
  static Library load(AssetFiles& files, ArtShapes& shapes,
                      const std::map<std::string, BehaviourNeeds>& behaviours);
  // Parses one clip file's text (for tests and the loader).
  void addFile(const std::string& file, const std::string& text, AssetFiles& files, ArtShapes& shapes);
  void check(const std::map<std::string, BehaviourNeeds>& behaviours) const;
  // Refuses the library unless clip `name` exists and carries class `behaviour`
  // (for the clip that code starts by name, such as the root).
  void requireClass(const std::string& name, const std::string& behaviour) const;

  const ClipDef* clip(const std::string& name) const;
  const ArtDef* art(const std::string& id) const;
  const SoundDef* sound(const std::string& id) const;
  const std::map<std::string, ClipDef>& clips() const { return clips_; }
  const std::map<std::string, SoundDef>& sounds() const { return sounds_; }
  const std::map<std::string, ArtDef>& arts() const { return art_; }

 private:
  void addClip(const nlohmann::json& j, const std::string& file, AssetFiles& files, ArtShapes& shapes);

  std::map<std::string, ClipDef> clips_;
  std::map<std::string, ArtDef> art_;
  std::map<std::string, SoundDef> sounds_;
};

}  // namespace clips
