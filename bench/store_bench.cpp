// The frame thread's cost of a frame that changes the store, against frames
// that do not, in play at a location with a save folder on disk. Prints the
// median, the 99th percentile and the worst frame of each kind.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/Script.h"
#include "app/Session.h"
#include "shell/GameRoot.h"

namespace {

struct Figures {
  double median, p99, worst;
  long over;  // frames over half a millisecond
};

Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
  return {at(0.5), at(0.99), ms.back(), std::count_if(ms.begin(), ms.end(), [](double m) { return m > 0.5; })};
}

}  // namespace

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 2000;
  // Beside the build, not in a memory-backed temp folder, so the disk is real.
  std::filesystem::path dir = std::filesystem::current_path() / "veilcrest-store-bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app::Options o;
  o.headless = true;
  o.saveDir = dir.string();
  std::string err;
  auto s = app::Session::create(o, "", err);
  if (!s) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  s->start();
  std::ostringstream out, err2;
  std::istringstream in("tick 200\ndown buttons/playBtn1\ndown skipMc/playBtn1\ntick 40\n");
  app::Script(*s, out).run(in, err2);
  clips::SaveStore& store = shell::gameRoot(s->stage()).store();

  using clock = std::chrono::steady_clock;
  std::vector<double> quiet, changed;
  for (int i = 0; i < frames; ++i) {
    bool change = i % 2 == 1;
    auto t0 = clock::now();
    if (change) store.set("benchCounter", static_cast<double>(i));
    s->stage().tick();
    double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
    // The play-time counter changes the store by itself now and then.
    (change ? changed : quiet).push_back(ms);
  }
  s->stage().flush();
  Figures q = figures(quiet), c = figures(changed);
  std::printf("frame logic, ms          median     p99   worst  over 0.5 ms\n");
  std::printf("store unchanged        %8.3f %7.3f %7.3f  %5ld of %zu\n", q.median, q.p99, q.worst, q.over, quiet.size());
  std::printf("store changed          %8.3f %7.3f %7.3f  %5ld of %zu\n", c.median, c.p99, c.worst, c.over, changed.size());
  // On a busy machine the scheduler stalls frames of both kinds alike; a
  // save that cost the frame would show as more slow frames among the changed.
  std::printf("a save adds %.3f ms to the median frame; frames over 0.5 ms: %ld changed, %ld unchanged\n",
              c.median - q.median, c.over, q.over);
  s.reset();
  std::filesystem::remove_all(dir);
  return 0;
}
