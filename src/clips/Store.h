#pragma once
// The persistent key-value store, opened by name. Handed to a writer thread
// at the end of any display frame that changed it, and written at exit.
#include <map>
#include <memory>
#include <string>

#include "clips/Services.h"
#include "clips/StoreWriter.h"

namespace clips {

class SaveStore {
 public:
  explicit SaveStore(std::string name, StoreData data = {}) : name_(std::move(name)), data_(std::move(data)) {}
  const std::string& name() const { return name_; }
  Value get(const std::string& key) const;
  bool has(const std::string& key) const { return data_.count(key) > 0; }
  void set(const std::string& key, Value v);  // an undefined value removes the key
  void clear();
  const StoreData& data() const { return data_; }
  bool dirty() const { return dirty_; }
  void markSaved() { dirty_ = false; }

 private:
  std::string name_;
  StoreData data_;
  bool dirty_ = false;
};

class Stores {
 public:
  Stores(StoreFile& file, TraceOut& trace) : file_(file), trace_(trace), writer_(file) {}
  // The same store every time for the same name, loaded on first opening.
  SaveStore& open(const std::string& name);
  // Hands a copy of every changed store to the writer without waiting, and
  // reports the writes finished since: a failed write is traced once and
  // retried when the store changes again.
  void post();
  // Posts, then waits until every write has finished (at exit, and for
  // tests that look at the file).
  void flush();
  // True once in a run, after the first failed write: the player is told.
  bool takeFailureNotice();

 private:
  void report();

  StoreFile& file_;
  TraceOut& trace_;
  std::map<std::string, std::unique_ptr<SaveStore>> open_;
  std::map<std::string, bool> failing_;
  bool noticeDue_ = false, noticeGiven_ = false;
  StoreWriter writer_;  // last: gone first, finishing its writes
};

}  // namespace clips
