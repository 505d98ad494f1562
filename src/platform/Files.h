#pragma once
// Files on disk: the asset folder, the save file, the trace output.
#include <string>

#include "clips/Library.h"
#include "clips/Services.h"

namespace platform {

class DiskAssets : public clips::AssetFiles {
 public:
  explicit DiskAssets(std::string dir) : dir_(std::move(dir)) {}
  std::optional<std::string> read(const std::string& relPath) override;
  std::vector<std::string> list(const std::string& relDir, const std::string& ext) override;
  bool exists(const std::string& relPath) override;
  bool inside(const std::string& relPath) override;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

// The store as one JSON object in DIR/NAME.json. Each save writes a new file
// and renames it over the old one, so a crash never leaves half a file. A
// file that cannot be read, or is no regular file, is moved aside with the
// time in its name; a temp file left by a killed run is removed on loading.
class JsonStoreFile : public clips::StoreFile {
 public:
  JsonStoreFile(std::string dir, clips::TraceOut& trace) : dir_(std::move(dir)), trace_(trace) {}
  clips::StoreData load(const std::string& name) override;
  bool save(const std::string& name, const clips::StoreData& data) override;
  std::string lastError() const override { return lastError_; }
  std::string pathOf(const std::string& name) const;

 private:
  void removeLeftovers(const std::string& name);
  bool fail(const std::string& why);

  std::string dir_;
  clips::TraceOut& trace_;
  std::string lastError_;
};

class StderrTrace : public clips::TraceOut {
 public:
  explicit StderrTrace(bool quiet = false) : quiet_(quiet) {}
  void line(const std::string& text) override;

 private:
  bool quiet_;
};

// The user's save folder (created if missing), or "" when there is none.
std::string defaultSaveDir();

}  // namespace platform
