#pragma once
// The persistent key-value store, opened by name. Written whole by the stage
// at the end of any display frame that changed it, and at exit.
#include <map>
#include <memory>
#include <string>

#include "clips/Services.h"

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
  Stores(StoreFile& file, TraceOut& trace) : file_(file), trace_(trace) {}
  // The same store every time for the same name, loaded on first opening.
  SaveStore& open(const std::string& name);
  // Writes every changed store; a failed write is traced once and retried
  // when the store changes again.
  void flush();

 private:
  StoreFile& file_;
  TraceOut& trace_;
  std::map<std::string, std::unique_ptr<SaveStore>> open_;
  std::map<std::string, bool> failing_;
};

}  // namespace clips
