#pragma once
// The script driver: plays the real game from a list of commands, one a
// line, so that tests and anyone else can drive it without a pointer.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/Session.h"

namespace app {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One command of the driver as docs/script.md and --help list it.
struct ScriptCommandHelp {
  std::string usage;  // "tick N"
  std::string help;   // what it does, in Markdown
};

class Script {
 public:
  Script(Session& session, std::ostream& out) : session_(session), out_(out) {}
  // Runs every line; returns 0 at the end, 2 on a bad line (with a message
  // naming the line on err).
  int run(std::istream& in, std::ostream& err);
  // One command; throws ScriptError.
  void command(const std::string& line);

  // Every command, in the order of the command table.
  static std::vector<ScriptCommandHelp> commands();
  // The same as plain text, one command a line, for --help.
  static void writeHelp(std::ostream& out);

  // The most frames one `tick` runs: about nine hours of game time.
  static constexpr int kMaxTick = 1'000'000;

 private:
  struct Args;
  struct Command;
  static const std::vector<Command>& table();

  clips::DisplayObject& object(const std::string& path);
  void pointAt(const std::string& path, double& x, double& y);
  void press(double x, double y, bool down, bool up);
  void pressOn(const std::string& path, bool down, bool up);
  void printTree(const clips::DisplayObject& o);
  void printStore();
  void printFrame(const std::string& path);
  void printMember(const std::string& name);
  Session& session_;
  std::ostream& out_;
};

}  // namespace app
