#pragma once
// Typed reads of a library clip's params, the constants its behaviour takes
// from the library. A missing or mistyped entry throws ParamError naming it
// ("moves/3/up"); the loader adds the file and the clip.
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace clips {

class ParamError : public std::runtime_error {
 public:
  ParamError(std::string entry, const std::string& what) : std::runtime_error(what), entry(std::move(entry)) {}
  std::string entry;
};

class Params {
 public:
  explicit Params(const nlohmann::json& j, std::string at = "") : j_(j), at_(std::move(at)) {}

  bool has(const std::string& key) const { return j_.is_object() && j_.contains(key); }
  std::string text(const std::string& key) const;
  int integer(const std::string& key) const;
  std::vector<std::string> texts(const std::string& key) const;
  // Exactly `count` whole numbers, each from lo to hi.
  std::vector<int> integers(const std::string& key, size_t count, int lo, int hi) const;
  bool flag(const std::string& key) const;
  // One of the given words.
  std::string choice(const std::string& key, const std::vector<std::string>& words) const;
  Params object(const std::string& key) const;
  // An array of objects, each read on its own.
  std::vector<Params> list(const std::string& key) const;

 private:
  const nlohmann::json& need(const std::string& key, nlohmann::json::value_t type, const char* what) const;
  std::string entry(const std::string& key) const { return at_.empty() ? key : at_ + "/" + key; }
  const nlohmann::json& j_;
  std::string at_;
};

}  // namespace clips
