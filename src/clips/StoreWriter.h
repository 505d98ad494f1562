#pragma once
// Writes stores on a thread of its own, so that no frame waits for the
// disk. A store handed over while an earlier state of it still waits
// replaces that state: only the newest is written.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clips/Services.h"

namespace clips {

class StoreWriter {
 public:
  explicit StoreWriter(StoreFile& file);
  // Writes what still waits, then stops.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void post(const std::string& name, StoreData data);
  // Returns once nothing waits and no write runs.
  void wait();

  struct Done {
    std::string name;
    bool ok;
    std::string why;  // for a failed write
  };
  // The writes finished since the last call, oldest first.
  std::vector<Done> take();

 private:
  void loop();

  StoreFile& file_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::map<std::string, StoreData> waiting_;
  std::vector<Done> done_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last, so that it starts after what it uses
};

}  // namespace clips
