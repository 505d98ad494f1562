/*
 * Assembles one run of the game and drives it frame by frame. The first create finds and loads the
 * content, then hands it to the second, which fills a set of services with pointers to the
 * session's own members and builds the stage on them last. Sound, links and trace go through
 * recorders, which have nothing behind sound and links when headless. Callers run start() once and
 * then frame(), directly or through play(); each frame takes input, ticks the stage and draws, in
 * that order.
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

// A given path is returned unchecked, so a wrong one shows only when the library is loaded.
// Otherwise the first candidate holding a "library" directory wins.
std::string findAssets(const std::string& given, const std::string& argv0) {
  if (!given.empty()) return given;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  // For a binary in /usr/bin the second entry is /usr/bin/../share/veilcrest/assets, which
  // weakly_canonical shortens to /usr/share/veilcrest/assets.
  std::vector<fs::path> candidates = {exe.parent_path() / "assets", exe.parent_path() / "../share/veilcrest/assets",
                                      VEILCREST_INSTALL_ASSETS, VEILCREST_ASSETS};
  for (auto& c : candidates)
    if (fs::is_directory(c / "library", ec)) return fs::weakly_canonical(c, ec).string();
  return VEILCREST_ASSETS;
}

Content::Content(const std::string& dir) : assetDir(dir), files(dir), art(dir) {}

std::shared_ptr<Content> Content::load(const std::string& assetDir, std::string& error) {
  auto c = std::make_shared<Content>(assetDir);
  // Behaviours must be registered before the load, which is handed their needs().
  addGameBehaviours(c->behaviours);
  try {
    c->library = clips::Library::load(c->files, c->art, c->behaviours.needs());
    // Asked for here because start() later names GameRoot.
    c->library.requireClass("GameRoot", "GameRoot");
  } catch (const clips::LibraryError& e) {
    error = std::string("the asset library in ") + assetDir + " is broken: " + e.what();
    return nullptr;
  }
  return c;
}

Session::Session(const Options& options, std::shared_ptr<Content> content)
    : sounds(nullptr),
      links(nullptr),
      trace(nullptr),
      options_(options),
      content_(std::move(content)),
      stderrTrace_(options.headless && !options.verbose) {}

// stage_ is still null when create gave up early. As the last member declared it is destroyed
// first, while the services it points to still exist.
Session::~Session() {
  if (stage_) stage_->flush();
}

std::unique_ptr<Session> Session::create(const Options& options, const std::string& argv0, std::string& error) {
  auto content = Content::load(findAssets(options.assets, argv0), error);
  if (!content) return nullptr;
  return create(options, std::move(content), error);
}

std::unique_ptr<Session> Session::create(const Options& options, std::shared_ptr<Content> content,
                                         std::string& error) {
  std::unique_ptr<Session> s(new Session(options, std::move(content)));
  // Wired before the store file and the links, which are handed this trace. It points into the
  // session itself, so a Session must stay at one address.
  s->trace = clips::RecordingTrace(&s->stderrTrace_);
  std::string saveDir = options.saveDir.empty() ? platform::defaultSaveDir() : options.saveDir;
  if (saveDir.empty()) {
    saveDir = ".";
    s->trace.line("no user data folder; the save file goes to the current folder");
  }
  s->storeFile_ = std::make_unique<platform::JsonStoreFile>(saveDir, s->trace);
  s->renderer_ = std::make_unique<platform::Renderer>(s->content_->art);

  clips::Services services;
  services.trace = &s->trace;
  services.storeFile = s->storeFile_.get();
  services.shapes = &s->content_->art;
  services.measure = &s->renderer_->measure();
  if (options.headless) {
    s->sounds = clips::RecordingSound(nullptr);
    s->links = clips::RecordingLinks(nullptr);
    services.clipboard = &s->memoryClipboard_;
  } else {
    // The first frames' art is made while the window and the sound open.
    auto& art = s->content_->art;
    // The tighter side decides: 1920 x 1080 gives min(2.0, 1.6875) = 1.6875. A size of 0 leaves
    // the scale as it is.
    if (options.windowWidth > 0 && options.windowHeight > 0)
      art.setDisplayScale(std::min(options.windowWidth / 960.0, options.windowHeight / 640.0));
    art.startWorker();
    if (auto* root = s->content_->library.clip("GameRoot"))
      for (int frame : {1, 2}) clips::prepareFrameArt(s->content_->library, art, *root, frame);
    s->window_ = std::make_unique<platform::Window>(*s->renderer_);
    if (!s->window_->open("Veilcrest", options.windowWidth, options.windowHeight, error)) return nullptr;
    s->mixer_ = std::make_unique<platform::MixerSound>();
    std::string soundError;
    // Missing sound is not fatal: the message is traced and the run goes on.
    if (!s->mixer_->open(s->content_->library, s->content_->assetDir, soundError)) s->trace.line("sound: " + soundError);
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
  s->stage_ = std::make_unique<clips::Stage>(s->content_->library, s->content_->behaviours, services, stageOptions);
  return s;
}

clips::Clipboard& Session::clipboard() {
  if (sdlClipboard_) return *sdlClipboard_;
  return memoryClipboard_;
}

void Session::start() { stage_->start("GameRoot"); }

bool Session::frame() {
  // A fault of content that the library check could not see (a behaviour
  // asking for a child its clip lacks on some frame) is traced, and play
  // goes on rather than ending the player's game.
  try {
    // A fault thrown while input is handled skips this frame's tick, but the picture is still
    // presented below.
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
    // Deadlines build on the previous deadline rather than on the time of waking, so late wake-ups
    // do not add up.
    next += period;
    auto now = clock::now();
    // Eight periods are 250 ms at 32 frames a second: a lag of 100 ms is made up by frames without
    // sleep, while one of 300 ms is dropped by restarting the schedule from now.
    if (next > now)
      std::this_thread::sleep_until(next);
    else if (now - next > period * 8)
      next = now;  // after a stall, do not race to catch up
  }
  return 0;
}

}  // namespace app
