/*
 * Saves posted stores one at a time on a worker thread. Posting queues under the mutex and wakes
 * the loop, which takes one entry, saves it and records the outcome. Stopping ends the loop only
 * once the queue is empty.
 */
#include "clips/StoreWriter.h"

namespace clips {

StoreWriter::StoreWriter(StoreFile& file) : file_(file), thread_([this] { loop(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StoreWriter::post(const std::string& name, StoreData data) {
  {
    std::lock_guard lock(mutex_);
    waiting_[name] = std::move(data);
  }
  wake_.notify_one();
}

void StoreWriter::wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

std::vector<StoreWriter::Done> StoreWriter::take() {
  std::lock_guard lock(mutex_);
  auto out = std::move(done_);
  done_.clear();
  return out;
}

void StoreWriter::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !waiting_.empty() || stopping_; });
    if (waiting_.empty()) return;  // stopping, and everything is written
    // Leaves the map before the save, so a post of the same name meanwhile queues a new entry and
    // gets its own write.
    auto node = waiting_.extract(waiting_.begin());
    // Keeps wait() blocked while the queue looks empty but the save still runs unlocked.
    writing_ = true;
    lock.unlock();
    Done d{node.key(), false, ""};
    // Nothing a write does may end the game: a throw is a failed write.
    try {
      d.ok = file_.save(node.key(), node.mapped());
      if (!d.ok) d.why = file_.lastError();
    } catch (const std::exception& e) {
      d.why = e.what();
    } catch (...) {
      d.why = "unknown error";
    }
    lock.lock();
    writing_ = false;
    done_.push_back(std::move(d));
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace clips
