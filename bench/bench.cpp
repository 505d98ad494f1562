// What a player sees, against a bare floor: the real game window (run it
// under Xvfb), each frame timed from input to present, in the busy scenes at
// 1x and 2x; start-up to the first present; peak memory; and the whole road
// played in a window and headless. Every figure is given beside the floor
// program's (bench/floor.cpp) of the same invocation, as a ratio.
//
//   veilcrest_bench [--runs N] [--quick] [--only SCENE]
//   veilcrest_bench --scene NAME SCALE   (one scene, in a child process)
//   veilcrest_bench --shots DIR SCALE    (pictures of each scene)
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/Session.h"
#include "shell/GameRoot.h"

// Measures frame times, start-up and memory in two roles. As the parent, runAll spawns the floor
// program, the game, the tests and this same binary one at a time, reads their output and resource
// use into Child records, gathers those per scale in Figures and prints the table. As a child
// started with --scene, runScene builds a Session, lets the scene's setup bring it to its place,
// then times input plus frame and prints the times on one line that starts with "frames". The
// floor program prints such a line too and framesOf looks for it, so writers and reader have to
// change together.
extern char** environ;

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

namespace {

// ---- one scene, in its own process ----

struct Driver {
  // Borrowed from runScene, which owns all three; they have to be alive whenever a Driver method
  // runs.
  app::Session& session;
  app::Script& script;
  std::ostringstream& out;
  int scale;

  // Script lines act on the stage directly and bypass the window's event queue, so they suit
  // setup, not the timed input. A refused line throws with the script's message; nothing here
  // catches it, so a child dies before its frames line and the parent reports the scene as failed.
  void run(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream err;
    if (script.run(in, err) != 0) throw std::runtime_error(err.str());
  }
  // Takes stage coordinates and queues an event in window pixels: at scale 2 the stage point
  // 480,320 becomes 960,640. SDL_PushEvent only queues, so the cost of handling the event falls in
  // the frame that polls it.
  void push(Uint32 type, double sx, double sy) {
    SDL_Event e{};
    e.type = type;
    int x = static_cast<int>(sx * scale), y = static_cast<int>(sy * scale);
    // The event is a union, so only the member that belongs to the type may be filled.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  // The pointer wanders over the stage, as a player's does.
  void wander(int i) { push(SDL_MOUSEMOTION, 480 + 400 * std::sin(i * 0.05), 320 + 260 * std::sin(i * 0.037)); }
  // A click through the window's own input at the middle of PATH.
  void click(const std::string& path) {
    // Aims at the centre of the local bounds, carried to the stage by the world matrix. Unlike
    // Script's click it does not test whether the point is covered or part of the drawn shape, so
    // PATH must name something that is hit in its middle.
    clips::DisplayObject* o = session.stage().find(path);
    if (!o) throw std::runtime_error("no " + path);
    clips::Rect b = o->localBounds();
    double x, y;
    o->worldMatrix().apply(b.x + b.w / 2, b.y + b.h / 2, x, y);
    // The move comes first so that the pointer is already over the target when the button goes
    // down.
    push(SDL_MOUSEMOTION, x, y);
    push(SDL_MOUSEBUTTONDOWN, x, y);
    push(SDL_MOUSEBUTTONUP, x, y);
  }
  shell::GameRoot& root() { return shell::gameRoot(session.stage()); }
  void toRun() { run("tick 130\ndown buttons/playBtn1\ndown skipMc/playBtn1\ntick 10\n"); }
  // Goes through the opening to the running game, jumps the root clip to the frame labelled ROOM,
  // then runs 40 ticks before any timing starts.
  void at(const std::string& room) {
    toRun();
    root().clip.gotoAndStop(room);
    run("tick 40\n");
  }
};

// The setup is not timed; the input is, together with the frame that follows it. The name serves
// as the --scene and --only argument and as the key of the results.
struct Scene {
  const char* name;
  int frames;
  std::function<void(Driver&)> setup;
  std::function<void(Driver&, int)> input;  // before frame i
};

const std::vector<Scene>& scenes() {
  static const std::vector<Scene> all = {
      {"room k", 240, [](Driver& d) { d.at("k"); }, [](Driver& d, int i) { d.wander(i); }},
      {"room j", 240, [](Driver& d) { d.at("j"); }, [](Driver& d, int i) { d.wander(i); }},
      {"banner", 330, [](Driver& d) { d.at("k"); },
       [](Driver& d, int i) {
         // Fires at frames 0 and 165 of the 330, and the number in the text makes the second
         // message differ from the first.
         if (i % 165 == 0) d.root().status.info = "You found something new " + std::to_string(i) + ".";
         d.wander(i);
       }},
      {"intro", 1330, [](Driver& d) { d.run("tick 130\n"); },
       [](Driver& d, int i) {
         if (i == 0) d.click("buttons/playBtn1");
         else d.wander(i);
       }},
      {"map", 240,
       [](Driver& d) {
         // The store is filled after the room is reached and before the five ticks, which give the
         // game frames to act on the new values ahead of the click at frame 0.
         d.at("k");
         d.root().store().set("itm10", 1);
         d.root().store().set("slot1", "itm10");
         d.root().store().set("slot1Item", "Map");
         d.run("tick 5\n");
       },
       [](Driver& d, int i) {
         if (i == 0) d.click("backpack/slot1/itemBox");
         else d.wander(i);
       }},
      {"dial", 240,
       [](Driver& d) {
         d.at("z");
         d.run("click _btnPresss1copy2/btn1\ntick 10\n");
       },
       [](Driver& d, int i) {
         // Eight pulls in 240 frames, at 0, 30 and so on up to 210; the frames between get no
         // input.
         if (i % 30 == 0) d.click("zooms/dialPuzzle/lever");
       }},
      {"view", 200, [](Driver& d) { d.at("d"); },
       [](Driver& d, int i) {
         if (i == 0) d.click("_btnPresss1copy5/btn1");
         else d.wander(i);
       }},
  };
  return all;
}

// Returns 0 on success, 1 when no session could be made and 2 for an unknown name. With SHOTS set
// it also writes pictures into that folder.
int runScene(const std::string& name, int scale, const std::string& shots = "") {
  const Scene* scene = nullptr;
  for (auto& s : scenes())
    if (name == s.name) scene = &s;
  if (!scene) {
    std::cerr << "no scene '" << name << "'\n";
    return 2;
  }
  // The process id keeps concurrent runs apart. The folder is emptied first because ids are reused
  // and --shots plays all scenes under one id, and an old save would change what the scene starts
  // from.
  auto dir = fs::temp_directory_path() / ("veilcrest-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  app::Options o;
  o.saveDir = dir.string();
  o.windowWidth = 960 * scale;
  o.windowHeight = 640 * scale;
  std::string error;
  auto session = app::Session::create(o, "", error);
  if (!session) {
    std::cerr << error << "\n";
    return 1;
  }
  session->start();
  std::ostringstream out;
  app::Script script(*session, out);
  Driver d{*session, script, out, scale};
  scene->setup(d);
  std::vector<double> ms;
  for (int i = 0; i < scene->frames; ++i) {
    auto t0 = clock_type::now();
    scene->input(d, i);
    session->frame();
    ms.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
    // Runs after the time is stored, so a picture does not count towards its own frame. With 240
    // frames it picks 2, 40, 120 and 239; "room k" at 1x gives room-k-1x-2.png first.
    if (!shots.empty() && (i == 2 || i == 40 || i == scene->frames / 2 || i == scene->frames - 1)) {
      std::string file = name + "-" + std::to_string(scale) + "x-" + std::to_string(i) + ".png";
      std::replace(file.begin(), file.end(), ' ', '-');
      session->screenshot(shots + "/" + file);
    }
  }
  // Printed after the loop so that output costs nothing inside the timed frames.
  std::printf("frames");
  for (double m : ms) std::printf(" %.3f", m);
  std::printf("\n");
  // The session goes before its save folder does, so it is not left running on a deleted folder.
  session.reset();
  fs::remove_all(dir);
  return 0;
}

// ---- the parent: children, figures, the table ----

std::string self() { return fs::read_symlink("/proc/self/exe").string(); }

// The status is the raw value from wait4, not the exit code: an exit with 2 reads as 512. It stays
// -1 if the pipe or the spawn failed.
struct Child {
  std::vector<std::string> out;  // stdout lines
  double firstLineMs = -1;       // from spawn to the first line
  double peakMiB = 0;
  double cpuS = 0;
  int status = -1;
};

// Runs one program to its end and returns its output, timing and resource use. The program must be
// given as a path, since posix_spawn does not search PATH. EXTRAENV entries have the form
// NAME=value.
Child spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
  Child c;
  int pipefd[2];
  if (pipe(pipefd) != 0) return c;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The child's stdout becomes the pipe; its stderr goes to /dev/null below, so messages of a
  // failed child do not mix with the table.
  posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
  posix_spawn_file_actions_addclose(&fa, pipefd[0]);
  int devnull = open("/dev/null", O_WRONLY);
  posix_spawn_file_actions_adddup2(&fa, devnull, 2);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  for (auto& e : extraEnv) envStore.push_back(e);
  // Taken after envStore is complete: a later push_back could move the strings and leave these
  // pointers dangling.
  std::vector<char*> env;
  for (auto& e : envStore) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  pid_t pid;
  // The clock starts before the spawn, so loading the program counts towards its first line.
  auto t0 = clock_type::now();
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&fa);
  // The parent must drop its copy of the write end, or the read loop would never see the end of
  // the output.
  close(pipefd[1]);
  close(devnull);
  if (rc != 0) {
    close(pipefd[0]);
    return c;
  }
  FILE* f = fdopen(pipefd[0], "r");
  char* line = nullptr;
  size_t cap = 0;
  ssize_t n;
  // Read to the end before waiting: a child that fills the pipe blocks until someone reads, so
  // waiting first could hang both.
  while ((n = getline(&line, &cap, f)) > 0) {
    if (c.firstLineMs < 0) c.firstLineMs = std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
    c.out.emplace_back(line, line[n - 1] == '\n' ? n - 1 : n);
  }
  free(line);
  fclose(f);
  rusage u{};
  // wait4 reports the usage of this one child, where getrusage would lump all finished children
  // together. Linux gives ru_maxrss in KiB, hence the division by 1024.
  wait4(pid, &c.status, 0, &u);
  c.peakMiB = u.ru_maxrss / 1024.0;
  c.cpuS = u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
  return c;
}

// Stops at the first word that is not a number, and gives an empty list for empty text.
std::vector<double> numbers(const std::string& s) {
  std::vector<double> v;
  std::istringstream in(s);
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

// An empty result means that the child printed no frames line, which callers take as a failed run.
std::vector<double> framesOf(const Child& c) {
  for (auto& l : c.out)
    if (l.rfind("frames", 0) == 0) return numbers(l.substr(6));
  return {};
}

// Nearest rank, without interpolation: for 240 values and q 0.99, ceil(237.6) - 1 picks index 237.
// A median of four is the second smallest, not a mean of the middle two. An empty list gives NaN.
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::ceil(q * v.size())) - 1;
  return v[std::min(i, v.size() - 1)];
}
double median(const std::vector<double>& v) { return quantile(v, 0.5); }

// One entry per run in each vector that add fills, so the same index means the same run; the table
// then takes medians across runs.
struct Figures {
  std::vector<double> med, p99, worst, peak, over, cpu;
  void add(const std::vector<double>& frames, double peakMiB) {
    med.push_back(median(frames));
    p99.push_back(quantile(frames, 0.99));
    worst.push_back(frames.empty() ? NAN : *std::max_element(frames.begin(), frames.end()));
    peak.push_back(peakMiB);
    // 31.25 ms is one display frame at 32 a second, so this counts the frames that came too late.
    over.push_back(static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double m) { return m > 31.25; })));
  }
};

// Prints a ratio by default: 6 ms against a floor of 2 ms reads 3.00x. With DIFFERENCE it prints
// the distance from the floor instead, as the memory rows need.
void row(const std::string& what, double value, const char* unit, double floorValue, bool difference = false) {
  std::printf("  %-40s %9.2f %-4s", what.c_str(), value, unit);
  if (difference)
    std::printf("  floor %+8.1f MiB\n", value - floorValue);
  else
    std::printf("  %6.2fx floor (%.2f %s)\n", value / floorValue, floorValue, unit);
}

int runAll(int runs, bool quick, const std::string& only) {
  const std::string floorBin = VEILCREST_FLOOR, gameBin = VEILCREST_GAME, testsBin = VEILCREST_TESTS;
  std::printf("veilcrest window benchmark: %d run(s) of each, medians across runs; DISPLAY=%s; load %s\n", runs,
              std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(none)", [] {
                // Static, because the pointer is used by printf after the lambda has returned.
                static char buf[64] = "?";
                if (FILE* f = std::fopen("/proc/loadavg", "r")) {
                  if (!std::fgets(buf, sizeof buf, f)) buf[0] = 0;
                  std::fclose(f);
                  buf[std::strcspn(buf, "\n")] = 0;
                }
                return buf;
              }());
  // Keyed by scale. Floor runs made beside the scenes and beside the windowed road collect in the
  // same entry.
  std::map<int, Figures> floor;
  auto floorRun = [&](int scale, int frames) {
    Child c = spawn({floorBin, std::to_string(scale), std::to_string(frames)});
    floor[scale].add(framesOf(c), c.peakMiB);
  };

  // Scenes, each run paired with a floor run at the same scale.
  std::map<std::pair<std::string, int>, Figures> game;
  for (int scale : {1, 2}) {
    for (auto& s : scenes()) {
      if (!only.empty() && only != s.name) continue;
      for (int r = 0; r < runs; ++r) {
        // A floor run directly before each scene run lets both meet about the same load on the
        // machine.
        floorRun(scale, 300);
        Child c = spawn({self(), "--scene", s.name, std::to_string(scale)});
        auto f = framesOf(c);
        if (f.empty()) std::printf("  (scene %s at %dx failed: status %d)\n", s.name, scale, c.status);
        game[{s.name, scale}].add(f, c.peakMiB);
      }
    }
  }

  // Start-up to the first present.
  std::vector<double> startFloor, startGame;
  auto dir = fs::temp_directory_path() / ("veilcrest-bench-start-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the first game reads it.
  std::ofstream(dir / "start.txt") << "tick 1\necho presented\n";
  // At least three starts even with --runs 1, since a single start is a noisy figure.
  for (int r = 0; r < std::max(runs, 3); ++r) {
    startFloor.push_back(spawn({floorBin, "1", "1"}).firstLineMs);
    // Each start begins without a save left by the one before.
    fs::remove(dir / "saveData.json");
    startGame.push_back(spawn({gameBin, "--save-dir", dir.string(), "--script", (dir / "start.txt").string()}).firstLineMs);
  }
  fs::remove_all(dir);

  // The whole road, in a window at 1x and 2x, and headless.
  std::map<int, Figures> road;
  std::vector<double> headlessCpu;
  // The slowest part, left out by --quick and also when a single scene is asked for.
  if (!quick && only.empty()) {
    const std::string filter = "--gtest_filter=FullGame.FromTheServantsHallToTheEndScreen";
    for (int scale : {1, 2}) {
      for (int r = 0; r < runs; ++r) {
        floorRun(scale, 300);
        auto log = fs::temp_directory_path() / ("veilcrest-bench-frames-" + std::to_string(getpid()));
        // A leftover log would pass for this run's frames; with it gone, a run that logs nothing
        // shows up as empty and is reported.
        fs::remove(log);
        Child c = spawn({testsBin, filter}, {"VEILCREST_WINDOWED=" + std::to_string(scale),
                                             "VEILCREST_FRAME_LOG=" + log.string()});
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        auto f = numbers(ss.str());
        if (c.status != 0 || f.empty()) std::printf("  (windowed road at %dx failed: status %d)\n", scale, c.status);
        road[scale].add(f, c.peakMiB);
        fs::remove(log);
      }
    }
    // Headless runs present nothing, so CPU time is compared instead of frame times.
    for (int r = 0; r < runs; ++r) headlessCpu.push_back(spawn({testsBin, filter}).cpuS);
  }

  std::printf("\nframes, input to present (ms; ratio to the floor's median frame at the same scale)\n");
  for (int scale : {1, 2}) {
    Figures& fl = floor[scale];
    // The one divisor for all frame rows at this scale: p99 and worst are also set against the
    // floor's median, not against its own p99 or worst.
    double fm = median(fl.med);
    std::printf(" %dx (%dx%d)\n", scale, 960 * scale, 640 * scale);
    row("floor: median", fm, "ms", fm);
    row("floor: p99", median(fl.p99), "ms", fm);
    row("floor: worst", median(fl.worst), "ms", fm);
    for (auto& s : scenes()) {
      // Looked up with find, because indexing would add empty entries for scenes that --only left
      // out.
      auto it = game.find({s.name, scale});
      if (it == game.end()) continue;
      row(std::string(s.name) + ": median", median(it->second.med), "ms", fm);
      row(std::string(s.name) + ": p99", median(it->second.p99), "ms", fm);
      row(std::string(s.name) + ": worst", median(it->second.worst), "ms", fm);
    }
  }
  std::printf("\nstart-up to the first present\n");
  row("game", median(startGame), "ms", median(startFloor));
  std::printf("\npeak memory (MiB)\n");
  for (int scale : {1, 2}) {
    double fp = median(floor[scale].peak);
    row("floor " + std::to_string(scale) + "x", fp, "MiB", fp, true);
    for (auto& s : scenes()) {
      auto it = game.find({s.name, scale});
      if (it != game.end()) row(std::string(s.name) + " " + std::to_string(scale) + "x", median(it->second.peak), "MiB", fp, true);
    }
    if (road.count(scale)) row("windowed road " + std::to_string(scale) + "x", median(road[scale].peak), "MiB", fp, true);
  }
  if (!road.empty()) {
    std::printf("\nthe whole road in a window\n");
    for (int scale : {1, 2}) {
      double fm = median(floor[scale].med);
      std::printf("  %dx: frames over 31.25 ms: %.0f (runs: ", scale, median(road[scale].over));
      for (double o : road[scale].over) std::printf("%.0f ", o);
      std::printf(")\n");
      row(std::to_string(scale) + "x median", median(road[scale].med), "ms", fm);
      row(std::to_string(scale) + "x p99", median(road[scale].p99), "ms", fm);
      row(std::to_string(scale) + "x worst", median(road[scale].worst), "ms", fm);
    }
    std::printf("\nthe whole road headless: %.2f s of CPU (runs:", median(headlessCpu));
    for (double c : headlessCpu) std::printf(" %.2f", c);
    std::printf(")\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  bool quick = false;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Child mode: runs one scene in this process and returns its code, ignoring any further
    // arguments.
    if (a == "--scene" && i + 2 < argc) return runScene(argv[i + 1], std::atoi(argv[i + 2]));
    if (a == "--shots" && i + 2 < argc) {
      // Pictures of every scene at the given scale, to compare one build's with another's.
      for (auto& s : scenes())
        if (runScene(s.name, std::atoi(argv[i + 2]), argv[i + 1]) != 0) return 1;
      return 0;
    }
    // Text that is not a number reads as 0 and becomes 1 run. An option whose value is missing
    // falls through to the usage message.
    if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--quick") quick = true;
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else {
      std::cerr << "usage: veilcrest_bench [--runs N] [--quick] [--only SCENE]\n";
      return 2;
    }
  }
  return runAll(runs, quick, only);
}
