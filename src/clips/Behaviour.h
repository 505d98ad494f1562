#pragma once
// A behaviour is the code bound to one library clip: frame actions and
// handlers. Families share one class with constants handed in at
// registration; the library names the class for each clip.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clips/Display.h"
#include "clips/Library.h"
#include "clips/Value.h"

namespace clips {

class Behaviour {
 public:
  explicit Behaviour(Clip& clip) : clip(clip) {}
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  Clip& clip;

  // A member by name, for scripts and tests; undefined when there is none.
  Value member(const std::string& name) const;

 protected:
  Stage& stage() const { return clip.stage(); }
  void frame(int number, std::function<void()> action) { clip.addFrameScript(number, std::move(action)); }
  // Makes a field readable by name.
  void computed(const std::string& name, std::function<Value()> get) { members_[name] = std::move(get); }
  template <class T>
  void expose(const std::string& name, const T& field) {
    members_[name] = [&field] { return toValue(field); };
  }

 private:
  template <class T>
  static Value toValue(const T& v) {
    if constexpr (std::is_same_v<T, std::optional<bool>> || std::is_same_v<T, std::optional<double>> ||
                  std::is_same_v<T, std::optional<std::string>>) {
      return v ? Value(*v) : Value();
    } else {
      return Value(v);
    }
  }
  std::map<std::string, std::function<Value()>> members_;
};

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(Clip&, const nlohmann::json&)>;

class Behaviours {
 public:
  void add(const std::string& name, BehaviourFactory make, BehaviourNeeds needs = {});
  template <class B>
  void add(const std::string& name, BehaviourNeeds needs = {}) {
    add(name, [](Clip& c, const nlohmann::json&) { return std::make_unique<B>(c); }, std::move(needs));
  }
  // A class made from its clip's params by `read`, which the loader also
  // runs on every clip of the class to refuse a missing or mistyped entry.
  template <class B, class Read>
  void addReading(const std::string& name, Read read, BehaviourNeeds needs = {}) {
    needs.params = [read](const ClipDef& def) { read(def.params); };
    add(name, [read](Clip& c, const nlohmann::json& p) { return std::make_unique<B>(c, read(p)); }, std::move(needs));
  }
  std::unique_ptr<Behaviour> make(const std::string& name, Clip& clip, const nlohmann::json& params) const;
  const std::map<std::string, BehaviourNeeds>& needs() const { return needs_; }
  bool has(const std::string& name) const { return makers_.count(name) > 0; }

 private:
  std::map<std::string, BehaviourFactory> makers_;
  std::map<std::string, BehaviourNeeds> needs_;
};

}  // namespace clips
