// The asset library loader on a mutated library file: every input is either
// a library or a LibraryError, never a crash. The input stands as
// library/fuzz.json beside the real included files; art is measured by a
// stub that knows the real art files.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "clips/Behaviour.h"
#include "clips/Library.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The real asset folder's files below library/ (other than the top files,
// which the input replaces) and the names of all others.
struct Assets {
  Assets() {
    fs::path root = VEILCREST_FUZZ_ASSETS;
    for (auto& e : fs::recursive_directory_iterator(root)) {
      if (!e.is_regular_file()) continue;
      std::string rel = fs::relative(e.path(), root).string();
      bool topLibrary = rel.rfind("library/", 0) == 0 && rel.find('/', 8) == std::string::npos;
      if (rel.rfind("library/", 0) == 0 && !topLibrary) texts[rel] = slurp(e.path());
      else if (!topLibrary) names.insert(rel);
    }
    app::addGameBehaviours(behaviours);
  }
  std::map<std::string, std::string> texts;
  std::set<std::string> names;
  clips::Behaviours behaviours;
};

const Assets& assets() {
  static const Assets a;
  return a;
}

class MemoryFiles : public clips::AssetFiles {
 public:
  explicit MemoryFiles(std::string input) : input_(std::move(input)) {}
  std::optional<std::string> read(const std::string& relPath) override {
    if (relPath == "library/fuzz.json") return input_;
    auto it = assets().texts.find(relPath);
    if (it == assets().texts.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::string> list(const std::string& relDir, const std::string& ext) override {
    if (relDir == "library" && ext == ".json") return {"library/fuzz.json"};
    return {};
  }
  bool exists(const std::string& relPath) override {
    return relPath == "library/fuzz.json" || assets().texts.count(relPath) || assets().names.count(relPath);
  }

 private:
  std::string input_;
};

class StubShapes : public clips::ArtShapes {
 public:
  std::optional<std::pair<double, double>> measure(const std::string& relPath) override {
    if (!assets().names.count(relPath)) return std::nullopt;
    return std::make_pair(64.0, 48.0);
  }
  bool opaqueAt(const clips::ArtDef&, double, double) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFiles files(std::string(reinterpret_cast<const char*>(data), size));
  StubShapes shapes;
  try {
    clips::Library lib = clips::Library::load(files, shapes, assets().behaviours.needs());
  } catch (const clips::LibraryError&) {
    // the message a broken library gets
  }
  return 0;
}
