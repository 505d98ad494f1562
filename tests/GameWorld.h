#pragma once
// The real game, headless, on the real asset library, driven through the
// script driver's commands in-process.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Script.h"
#include "app/Session.h"
#include "shell/GameRoot.h"

// A fresh save folder under the test temp dir, removed afterwards.
struct TempDir {
  TempDir();
  ~TempDir();
  std::filesystem::path path;
  void write(const std::string& name, const std::string& text) const;
  std::string read(const std::string& name) const;
};

// Runs a shell command; returns its exit status, with what it printed on
// either stream in output.
int runCommand(const std::string& command, std::string& output);

// The whole of a file, as bytes; empty if it cannot be read.
std::string readFile(const std::filesystem::path& path);

struct GameWorld {
  // Starts the game on saveDir; throws if the library is broken.
  explicit GameWorld(const std::string& saveDir, const std::string& assets = VEILCREST_TEST_ASSETS);
  ~GameWorld();

  // Runs script lines; returns what they printed.
  std::string run(const std::string& lines);
  // Runs script lines that may fail; returns the driver's exit code, with
  // what it wrote on its error stream in err.
  int runScript(const std::string& lines, std::string& err);
  clips::Stage& stage() { return session->stage(); }
  shell::GameRoot& root() { return shell::gameRoot(stage()); }
  clips::SaveStore& store() { return root().store(); }
  std::string label();  // the root's frame label
  std::string labelOf(const std::string& path);
  // The sounds started since the last look, one JSON line each; stops are left out.
  std::string soundsStarted();
  // How many collect sounds started since the last look.
  int collectsStarted();
  // From a fresh launch: the splash, the main menu's Play, the intro skipped.
  void playToRun();

  std::unique_ptr<app::Session> session;
  std::ostringstream out;
  std::unique_ptr<app::Script> script;
};
