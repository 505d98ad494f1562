/*
 * Keeps named stores in memory and writes back just the changed ones. Stores::open() loads a store
 * once, set() and clear() mark it dirty, and flush() saves it whole.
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
  // Setting an equal value leaves the store unmarked, which spares a file write.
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

void Stores::flush() {
  for (auto& [name, store] : open_) {
    if (!store->dirty()) continue;
    bool ok = file_.save(name, store->data());
    // Marked even after a failure, or every flush would try again. A later success re-arms the
    // message.
    store->markSaved();
    if (!ok && !failing_[name]) trace_.line("could not write the store '" + name + "'; play goes on unsaved");
    failing_[name] = !ok;
  }
}

}  // namespace clips
