// veilcrest [--headless] [--save-dir DIR] [--assets DIR] [--script FILE|-]
//           [--verbose] [--version] [--help]
#include <fstream>
#include <iostream>
#include <string>

#include "app/Script.h"
#include "app/Session.h"

namespace {

void usage(std::ostream& out) {
  out << "usage: veilcrest [--headless] [--save-dir DIR] [--assets DIR] [--script FILE|-] [--verbose] [--version]\n"
         "  --headless      run without a window or sound device (needs --script)\n"
         "  --save-dir DIR  keep the save file in DIR instead of the user's data folder\n"
         "  --assets DIR    read the clip library and art from DIR\n"
         "  --script FILE   play the commands in FILE (- for standard input), then exit\n"
         "  --verbose       print trace lines in headless runs too\n"
         "  --version       print the version and exit\n"
         "  --help          print this help and exit\n"
         "script commands, one a line (# starts a comment):\n";
  app::Script::writeHelp(out);
}

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument whatever it looks like, which lets "-" pass as the script name.
    // Raising i here makes the loop skip the value; with nothing left, the program exits with 2.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        std::cerr << "veilcrest: " << a << " needs a value\n";
        std::exit(2);
      }
      into = argv[++i];
    };
    if (a == "--headless") options.headless = true;
    else if (a == "--save-dir") value(options.saveDir);
    else if (a == "--assets") value(options.assets);
    else if (a == "--script") value(options.script);
    else if (a == "--verbose") options.verbose = true;
    else if (a == "--help" || a == "-h") {
      // Help and version return at once, so later arguments are not looked at.
      usage(std::cout);
      return 0;
    } else if (a == "--version") {
      // The pieces join at compile time, so VEILCREST_VERSION must be a string literal.
      std::cout << "veilcrest " VEILCREST_VERSION "\n";
      return 0;
    } else {
      std::cerr << "veilcrest: unknown option '" << a << "' (see --help)\n";
      return 2;
    }
  }
  // Without a window frame() never returns false, so play() would have no end; a headless run
  // therefore needs a script.
  if (options.headless && options.script.empty()) {
    std::cerr << "veilcrest: --headless needs --script FILE\n";
    return 2;
  }
  std::ifstream file;
  // Opened before the session is created, so a wrong file name is reported before any window
  // appears.
  if (!options.script.empty() && options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "veilcrest: cannot read the script '" << options.script << "'\n";
      return 2;
    }
  }
  std::string error;
  auto session = app::Session::create(options, argv[0], error);
  // Exit code 1 means the session could not be created; 2 is used for bad arguments or an
  // unreadable script.
  if (!session) {
    std::cerr << "veilcrest: " << error << "\n";
    return 1;
  }
  session->start();
  if (options.script.empty()) return session->play();
  app::Script script(*session, std::cout);
  // With "-" the file object was never opened and standard input is read instead.
  return script.run(options.script == "-" ? std::cin : file, std::cerr);
}
