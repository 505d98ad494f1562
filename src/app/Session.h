#pragma once
// One run of the game: the asset library, the stage and the platform pieces
// behind it, headless or in a window.
#include <memory>
#include <string>

#include "clips/Stage.h"
#include "platform/Files.h"
#include "platform/SvgArt.h"

namespace platform {
class Renderer;
class Window;
class MixerSound;
class SdlLinks;
class SdlClipboard;
}  // namespace platform

namespace app {

struct Options {
  bool headless = false;
  std::string saveDir;  // empty: the user's data folder
  std::string assets;   // empty: found next to the binary or installed
  std::string script;   // empty: play; "-": standard input
  bool verbose = false; // trace lines to standard error in headless runs
  int windowWidth = 0, windowHeight = 0;  // 0: 960 x 640
  bool strict = false;  // content faults throw (tests)
};

// Where the assets are: --assets, next to the binary, installed, or the
// source tree the binary was built from.
std::string findAssets(const std::string& given, const std::string& argv0);

// The asset library with its art and the game's behaviours. Read once, it
// can serve many sessions in turn (the tests start one per case).
struct Content {
  explicit Content(const std::string& assetDir);
  // Null with a message when the library is broken.
  static std::shared_ptr<Content> load(const std::string& assetDir, std::string& error);

  std::string assetDir;
  platform::DiskAssets files;
  platform::SvgArt art;
  clips::Behaviours behaviours;
  clips::Library library;
};

class Session {
 public:
  // Loads the library and opens the window when not headless; returns null
  // with a message on failure (nothing is created or written then).
  static std::unique_ptr<Session> create(const Options& options, const std::string& argv0, std::string& error);
  // The same on content already read (options.assets is not looked at).
  static std::unique_ptr<Session> create(const Options& options, std::shared_ptr<Content> content,
                                         std::string& error);
  ~Session();

  clips::Stage& stage() { return *stage_; }
  const clips::Library& library() const { return content_->library; }
  bool windowed() const { return window_ != nullptr; }
  // The clipboard the stage pastes from: the system's, or a private one
  // when headless.
  clips::Clipboard& clipboard();

  // Starts the game root; its first frames run at once.
  void start();
  // One display frame: input (windowed), tick, draw (windowed). False once
  // the window was closed.
  bool frame();
  bool screenshot(const std::string& path);
  // Plays at 32 frames a second until the window closes.
  int play();

  clips::RecordingSound sounds;
  clips::RecordingLinks links;
  clips::RecordingTrace trace;

 private:
  Session(const Options& options, std::shared_ptr<Content> content);
  Options options_;
  std::shared_ptr<Content> content_;
  platform::StderrTrace stderrTrace_;
  std::unique_ptr<platform::JsonStoreFile> storeFile_;
  clips::MemoryClipboard memoryClipboard_;
  std::unique_ptr<platform::Renderer> renderer_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::MixerSound> mixer_;
  std::unique_ptr<platform::SdlLinks> sdlLinks_;
  std::unique_ptr<platform::SdlClipboard> sdlClipboard_;
  std::unique_ptr<clips::Stage> stage_;
};

}  // namespace app
