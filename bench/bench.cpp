// Figures: one display frame of logic at a location, drawing one frame at
// 1x and 2x, start-up to the first drawn frame, and peak memory.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/resource.h>

#include <filesystem>
#include <sstream>

#include "app/Script.h"
#include "app/Session.h"
#include "platform/Renderer.h"

namespace {

// Empties one fixed folder before handing it out, so no session here starts from a save file left
// by an earlier one. A second call also wipes the folder of a session still using it.
std::string benchSaveDir() {
  auto p = std::filesystem::temp_directory_path() / "veilcrest-bench";
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

// Plays to the location the way a player would: a script ticks, presses the two play buttons and
// ticks again. Only then does the root jump to the frame labelled by code.
std::unique_ptr<app::Session> atLocation(const std::string& code) {
  app::Options o;
  o.headless = true;
  o.saveDir = benchSaveDir();
  std::string err;
  auto s = app::Session::create(o, "", err);
  if (!s) throw std::runtime_error(err);
  s->start();
  std::ostringstream out;
  app::Script script(*s, out);
  std::istringstream in("tick 200\ndown buttons/playBtn1\ndown skipMc/playBtn1\ntick 200\n");
  std::ostringstream err2;
  script.run(in, err2);
  s->stage().root().gotoAndStop(code);
  // These ticks run before the session is returned, so the frames just after the jump stay out of
  // the timed loops.
  for (int i = 0; i < 40; ++i) s->stage().tick();
  return s;
}

void peakMemory(benchmark::State& state) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux reports ru_maxrss in KiB, hence the division. It is the peak of the whole process, so a
  // benchmark's figure also covers those that ran before it.
  state.counters["peak_MiB"] = u.ru_maxrss / 1024.0;
}

void BM_LogicFrameAtLocation(benchmark::State& state) {
  auto s = atLocation("k");
  for (auto _ : state) s->stage().tick();
  peakMemory(state);
}
BENCHMARK(BM_LogicFrameAtLocation)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame(benchmark::State& state) {
  double scale = state.range(0);
  auto s = atLocation("k");
  platform::SvgArt art(app::findAssets("", ""));
  platform::Renderer r(art);
  // Argument 1 gives a 960 by 640 surface and argument 2 gives 1920 by 1280.
  int w = static_cast<int>(960 * scale), h = static_cast<int>(640 * scale);
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surf);
    r.draw(cr, s->stage().root(), scale, 0, 0);
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    // The tick sits inside the timed loop, so this figure includes one step of logic besides the
    // drawing.
    s->stage().tick();
  }
  cairo_surface_destroy(surf);
  peakMemory(state);
}
BENCHMARK(BM_DrawFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
  // Unlike the other benchmarks, everything is built and torn down inside the loop, including
  // clearing the save folder, because start-up itself is measured.
  for (auto _ : state) {
    app::Options o;
    o.headless = true;
    o.saveDir = benchSaveDir();
    std::string err;
    auto s = app::Session::create(o, "", err);
    s->start();
    s->stage().tick();
    platform::SvgArt art(app::findAssets("", ""));
    platform::Renderer r(art);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 960, 640);
    cairo_t* cr = cairo_create(surf);
    r.draw(cr, s->stage().root(), 1.0, 0, 0);
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
  }
  peakMemory(state);
}
BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
