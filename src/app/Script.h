#pragma once
// The script driver: plays the real game from a list of commands, one a
// line, so that tests and anyone else can drive it without a pointer.
#include <iosfwd>
#include <string>

#include "app/Session.h"

namespace app {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Script {
 public:
  Script(Session& session, std::ostream& out) : session_(session), out_(out) {}
  // Runs every line; returns 0 at the end, 2 on a bad line (with a message
  // naming the line on err).
  int run(std::istream& in, std::ostream& err);
  // One command; throws ScriptError.
  void command(const std::string& line);

 private:
  clips::DisplayObject& object(const std::string& path);
  void pointAt(const std::string& path, double& x, double& y);
  void printTree(const clips::DisplayObject& o);
  Session& session_;
  std::ostream& out_;
};

}  // namespace app
