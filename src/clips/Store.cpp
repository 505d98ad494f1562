/*
 * Holds the named stores in memory and passes changed ones to the writer thread. Edits mark a
 * store dirty; posting copies it out and clears the mark. Results come back later, collected on
 * the caller's thread.
 */
#include "clips/Store.h"

namespace clips {

Value SaveStore::get(const std::string& key) const {
  auto it = data_.find(key);
  return it == data_.end() ? Value() : it->second;
}

void SaveStore::set(const std::string& key, Value v) {
  if (v.undefined()) {
    if (data_.erase(key)) dirty_ = true;
    return;
  }
  auto it = data_.find(key);
  // An equal value causes no disk write; the number 2 over the text "2" still counts as a change.
  if (it != data_.end() && it->second == v) return;
  data_[key] = std::move(v);
  dirty_ = true;
}

void SaveStore::clear() {
  data_.clear();
  dirty_ = true;
}

SaveStore& Stores::open(const std::string& name) {
  auto& slot = open_[name];
  if (!slot) slot = std::make_unique<SaveStore>(name, file_.load(name));
  return *slot;
}

void Stores::post() {
  for (auto& [name, store] : open_) {
    if (!store->dirty()) continue;
    writer_.post(name, store->data());
    store->markSaved();
  }
  report();
}

void Stores::flush() {
  post();
  writer_.wait();
  report();
}

void Stores::report() {
  for (auto& d : writer_.take()) {
    // Only the first failure in a row is traced: fail, fail, success, fail gives two lines.
    if (!d.ok && !failing_[d.name]) {
      trace_.line("could not write the store '" + d.name + "'" + (d.why.empty() ? "" : " (" + d.why + ")") +
                  "; play goes on unsaved");
      if (!noticeGiven_) noticeDue_ = true;
    }
    failing_[d.name] = !d.ok;
  }
}

bool Stores::takeFailureNotice() {
  if (!noticeDue_) return false;
  noticeDue_ = false;
  noticeGiven_ = true;
  return true;
}

}  // namespace clips
