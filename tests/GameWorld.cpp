/*
 * Runs the real game inside a test process and offers the temp folders, file reads and shell
 * commands that tests need around it. A GameWorld loads the content, starts a session on it and
 * drives that session through a script, whose printed output collects in one shared stream. The
 * sound and play helpers are themselves script runs, so each of them replaces the output of the
 * run before.
 */
#include "GameWorld.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  path = fs::temp_directory_path() / ("veilcrest-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(path);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Gives the owner's rights back first, since a test may have made the folder read-only and
  // removal would then fail. Errors go to ec because a destructor must not throw.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the call returns.
  std::ofstream(path / name, std::ios::binary) << text;
}

std::string TempDir::read(const std::string& name) const { return readFile(path / name); }

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int runCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
  int status = pclose(p);
  // A command that exits with 3 gives 3; one ended by a signal has no exit status and gives -1, as
  // does a failed popen.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {
// The real library is read once per test process and every world gets its
// own stage on it; a test's own copy of the assets is read each time.
std::shared_ptr<app::Content> contentOf(const std::string& assets, std::string& error) {
  if (assets != VEILCREST_TEST_ASSETS) return app::Content::load(assets, error);
  static std::shared_ptr<app::Content> real;
  // A failed load leaves the pointer null, so the next world tries again and gets its own error
  // text.
  if (!real) real = app::Content::load(assets, error);
  return real;
}
}  // namespace

GameWorld::GameWorld(const std::string& saveDir, const std::string& assets) {
  app::Options o;
  o.headless = true;
  o.saveDir = saveDir;
  o.assets = assets;
  o.strict = true;
  // The benchmark plays the road in a real window: VEILCREST_WINDOWED=SCALE.
  if (const char* w = std::getenv("VEILCREST_WINDOWED")) {
    o.headless = false;
    // Text that is not a number reads as 0 and is raised to 1. A scale of 2 gives a window of 1920
    // by 1280.
    int scale = std::max(1, std::atoi(w));
    o.windowWidth = 960 * scale;
    o.windowHeight = 640 * scale;
  }
  std::string error;
  auto content = contentOf(assets, error);
  if (!content) throw std::runtime_error(error);
  session = app::Session::create(o, content, error);
  if (!session) throw std::runtime_error(error);
  session->start();
  script = std::make_unique<app::Script>(*session, out);
}

GameWorld::~GameWorld() = default;

std::string GameWorld::run(const std::string& lines) {
  std::string err;
  if (runScript(lines, err) != 0) throw std::runtime_error(err);
  return out.str();
}

int GameWorld::runScript(const std::string& lines, std::string& err) {
  // Emptied before each run, so that run returns only what its own lines printed.
  out.str("");
  std::istringstream in(lines);
  std::ostringstream errors;
  int rc = script->run(in, errors);
  err = errors.str();
  return rc;
}

std::string GameWorld::label() {
  const std::string* l = stage().root().currentLabel();
  return l ? *l : "";
}

std::string GameWorld::labelOf(const std::string& path) {
  auto* o = stage().find(path);
  if (!o || o->kind() != clips::DisplayObject::Kind::Clip) return "<none>";
  const std::string* l = static_cast<clips::Clip*>(o)->currentLabel();
  return l ? *l : "";
}

std::string GameWorld::soundsStarted() {
  std::string started, line;
  std::istringstream all(run("sounds\n"));
  while (std::getline(all, line))
    if (line.find("\"event\": \"play\"") != std::string::npos) started += line + "\n";
  return started;
}

int GameWorld::collectsStarted() {
  // Shares its look at the sounds with soundsStarted, so calling one uses up what the other would
  // have reported.
  std::istringstream started(soundsStarted());
  int n = 0;
  for (std::string line; std::getline(started, line);) n += line.find("\"SoundIdCollect\"") != std::string::npos;
  return n;
}

void GameWorld::playToRun() {
  // Needs a save without "po", or Play goes straight to "run" and there is no intro to skip.
  run("tick 130\ndown buttons/playBtn1\ndown skipMc/playBtn1\n");
}
