#pragma once
// A small world of fixture clips for the clip layer's own rules.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clips/Stage.h"
#include "platform/Files.h"
#include "platform/SvgArt.h"

// Every clip of class "Hooked" logs "<path>:<frame>" when an action of its
// frames runs and then calls the test's hook for that clip name and frame.
struct ClipWorld {
  using Hook = std::function<void(clips::Clip&)>;

  explicit ClipWorld(const std::string& libraryJson, bool strict = true);
  clips::Clip& root() { return stage->root(); }
  clips::Clip& clip(const std::string& path);
  std::string logText() const;  // log joined by spaces
  void clickAt(double x, double y) {
    stage->pointerMove(x, y);
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
  }

  platform::DiskAssets files{VEILCREST_TEST_FIXTURES "/clips"};
  platform::SvgArt art{VEILCREST_TEST_FIXTURES "/clips"};
  clips::Library lib;
  clips::Behaviours behaviours;
  clips::RecordingSound sound;
  clips::RecordingLinks links;
  clips::RecordingTrace trace;
  clips::MemoryClipboard clipboard;
  clips::MemoryStoreFile storeFile;
  std::unique_ptr<clips::Stage> stage;
  std::vector<std::string> log;
  std::map<std::pair<std::string, int>, Hook> hooks;
};
