/*
 * Assembles a game from its asset library, platform services and stage, then drives it frame by
 * frame. Creation builds the pieces in order of need and gives the stage raw pointers to services
 * that the session owns, so the session must outlive any use of the stage. Headless and windowed
 * runs share this path and differ only in what stands behind sound, links, clipboard and drawing.
 * After creation the root must be started before frames are run, either singly or through the
 * paced loop.
 */
#include "app/Session.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/Game.h"
#include "platform/Links.h"
#include "platform/Renderer.h"
#include "platform/Sound.h"
#include "platform/Window.h"

namespace fs = std::filesystem;

namespace app {

// A given path is returned unchecked. Otherwise the first candidate holding a "library" directory
// wins, and the source tree path is the answer even when none does.
std::string findAssets(const std::string& given, const std::string& argv0) {
  if (!given.empty()) return given;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  std::vector<fs::path> candidates = {exe.parent_path() / "assets", exe.parent_path() / "../share/veilcrest/assets",
                                      VEILCREST_INSTALL_ASSETS, VEILCREST_ASSETS};
  for (auto& c : candidates)
    if (fs::is_directory(c / "library", ec)) return fs::weakly_canonical(c, ec).string();
  return VEILCREST_ASSETS;
}

// files_ and art_ read the member assetDir_, not the parameter, which has been moved from. This
// relies on assetDir_ being declared before them.
Session::Session(const Options& options, std::string assetDir)
    : sounds(nullptr),
      links(nullptr),
      trace(nullptr),
      options_(options),
      assetDir_(std::move(assetDir)),
      stderrTrace_(options.headless && !options.verbose),
      files_(assetDir_),
      art_(assetDir_) {}

// Flushes while the store file and other services still exist. stage_ is null when creation failed
// part way.
Session::~Session() {
  if (stage_) stage_->flush();
}

std::unique_ptr<Session> Session::create(const Options& options, const std::string& argv0, std::string& error) {
  std::unique_ptr<Session> s(new Session(options, findAssets(options.assets, argv0)));
  s->trace = clips::RecordingTrace(&s->stderrTrace_);
  // Must come before the load, which takes the needs of the registered behaviours.
  addGameBehaviours(s->behaviours_);
  try {
    s->library_ = clips::Library::load(s->files_, s->art_, s->behaviours_.needs());
  } catch (const clips::LibraryError& e) {
    error = std::string("the asset library in ") + s->assetDir_ + " is broken: " + e.what();
    return nullptr;
  }
  std::string saveDir = options.saveDir.empty() ? platform::defaultSaveDir() : options.saveDir;
  if (saveDir.empty()) {
    saveDir = ".";
    s->trace.line("no user data folder; the save file goes to the current folder");
  }
  s->storeFile_ = std::make_unique<platform::JsonStoreFile>(saveDir, s->trace);
  s->renderer_ = std::make_unique<platform::Renderer>(s->art_);

  clips::Services services;
  services.trace = &s->trace;
  services.storeFile = s->storeFile_.get();
  services.shapes = &s->art_;
  services.measure = &s->renderer_->measure();
  if (options.headless) {
    // Headless recorders have nothing behind them; the windowed ones below are given the real
    // mixer and link opener as well.
    s->sounds = clips::RecordingSound(nullptr);
    s->links = clips::RecordingLinks(nullptr);
    services.clipboard = &s->memoryClipboard_;
  } else {
    s->window_ = std::make_unique<platform::Window>(*s->renderer_);
    if (!s->window_->open("Veilcrest", 960, 640, error)) return nullptr;
    s->mixer_ = std::make_unique<platform::MixerSound>();
    std::string soundError;
    // Missing sound is only traced and the game runs on, whereas a window that fails to open ends
    // creation.
    if (!s->mixer_->open(s->library_, s->assetDir_, soundError)) s->trace.line("sound: " + soundError);
    s->sdlLinks_ = std::make_unique<platform::SdlLinks>(s->trace);
    s->sdlClipboard_ = std::make_unique<platform::SdlClipboard>();
    s->sounds = clips::RecordingSound(s->mixer_.get());
    s->links = clips::RecordingLinks(s->sdlLinks_.get());
    services.clipboard = s->sdlClipboard_.get();
  }
  services.sound = &s->sounds;
  services.links = &s->links;
  clips::StageOptions stageOptions;
  stageOptions.strict = options.strict;
  s->stage_ = std::make_unique<clips::Stage>(s->library_, s->behaviours_, services, stageOptions);
  return s;
}

void Session::start() { stage_->start("GameRoot"); }

// Returns false before ticking once the window is closed; without a window it never returns false.
// After a traced fault the frame is still presented.
bool Session::frame() {
  // A fault of content that the library check could not see (a behaviour
  // asking for a child its clip lacks on some frame) is traced, and play
  // goes on rather than ending the player's game.
  try {
    if (window_ && !window_->pump(*stage_)) return false;
    stage_->tick();
  } catch (const clips::ContentFault& e) {
    if (options_.strict) throw;
    trace.line(std::string("fault: ") + e.what());
  }
  if (window_) window_->present(stage_->root());
  return true;
}

bool Session::screenshot(const std::string& path) {
  if (window_) return window_->screenshot(stage_->root(), path);
  return platform::writePng(*renderer_, stage_->root(), path, 1.0);
}

int Session::play() {
  using clock = std::chrono::steady_clock;
  // At 32 frames a second this is 31250 microseconds.
  const auto period = std::chrono::microseconds(1000000 / stage_->options().fps);
  auto next = clock::now();
  while (frame()) {
    // The deadline moves by a fixed period, not from the current time, so small sleep errors do
    // not add up. A frame that is slightly late is made up by skipping sleeps; past 8 periods, 250
    // ms at 32 frames a second, the schedule restarts from now.
    next += period;
    auto now = clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else if (now - next > period * 8)
      next = now;  // after a stall, do not race to catch up
  }
  return 0;
}

}  // namespace app
