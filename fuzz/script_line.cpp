// The script driver's line parser on the real game, headless: a line either
// runs or is refused with a ScriptError, never a crash. Each input is a few
// lines; the game is started afresh, in its first room, every thousand inputs.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Script.h"
#include "app/Session.h"

namespace fs = std::filesystem;

namespace {

constexpr int kInputsPerGame = 1000;
constexpr size_t kMaxLines = 16;

struct Game {
  Game() {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    save = base / ("veilcrest-fuzz-script-" + std::to_string(::getpid()));
    std::string error;
    content = app::Content::load(VEILCREST_FUZZ_ASSETS, error);
    if (!content) {
      fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
  }
  void restart() {
    script.reset();
    session.reset();
    std::error_code ec;
    fs::remove_all(save, ec);
    fs::create_directories(save);
    app::Options o;
    o.headless = true;
    o.saveDir = save.string();
    std::string error;
    session = app::Session::create(o, content, error);
    if (!session) std::abort();
    session->start();
    script = std::make_unique<app::Script>(*session, out);
    for (const char* line : {"tick 200", "down buttons/playBtn1", "down skipMc/playBtn1", "tick 40"})
      script->command(line);
  }
  fs::path save;
  std::shared_ptr<app::Content> content;
  std::unique_ptr<app::Session> session;
  std::ostringstream out;
  std::unique_ptr<app::Script> script;
  int inputs = 0;
};

// Lines the harness does not pass on: a screenshot writes wherever its line
// says, and a long tick only spends time.
bool skipped(const std::string& line) {
  std::istringstream in(line);
  std::string word, count;
  in >> word >> count;
  if (word == "screenshot") return true;
  if (word == "tick") {
    if (count.size() > 1) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  if (game.inputs++ % kInputsPerGame == 0) game.restart();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::string line;
  for (size_t n = 0; n < kMaxLines && std::getline(in, line); ++n) {
    if (skipped(line)) continue;
    try {
      game.script->command(line);
    } catch (const app::ScriptError&) {
      // a refused line: the normal answer to a bad one
    } catch (const clips::ContentFault&) {
      // a content fault: Script::run refuses the line the same way
    }
  }
  game.out.str("");
  return 0;
}
