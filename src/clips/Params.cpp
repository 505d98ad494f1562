/*
 * Reads typed values out of one JSON object and turns a mismatch into a ParamError that carries
 * the path of the bad entry. The typed readers all go through need(), which checks presence and
 * type, and then convert or further check what it returns. Nested objects come back as new Params
 * with their own path that still refer to the same JSON, so that JSON must outlive them.
 */
#include "clips/Params.h"

#include <algorithm>

namespace clips {

using json = nlohmann::json;

const json& Params::need(const std::string& key, json::value_t type, const char* what) const {
  if (!j_.is_object() || !j_.contains(key)) throw ParamError(entry(key), "missing");
  const json& v = j_.at(key);
  // The JSON parser stores 5 as unsigned and -5 as signed, so a request for an integer takes both.
  // A number written 3.0 is a float and is refused.
  bool ok = v.type() == type || (type == json::value_t::number_integer && v.is_number_unsigned());
  if (!ok) throw ParamError(entry(key), std::string("not ") + what);
  return v;
}

std::string Params::text(const std::string& key) const {
  return need(key, json::value_t::string, "a text").get<std::string>();
}

std::vector<std::string> Params::texts(const std::string& key) const {
  const json& a = need(key, json::value_t::array, "a list");
  std::vector<std::string> out;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!a[i].is_string()) throw ParamError(entry(key) + "/" + std::to_string(i), "not a text");
    out.push_back(a[i].get<std::string>());
  }
  return out;
}

std::vector<int> Params::integers(const std::string& key, size_t count, int lo, int hi) const {
  const json& a = need(key, json::value_t::array, "a list");
  std::string want = std::to_string(count) + " whole numbers from " + std::to_string(lo) + " to " + std::to_string(hi);
  // One message serves a wrong length, type or range: with count 2, lo 0 and hi 9, the list [4,
  // 12] gives "not 2 whole numbers from 0 to 9".
  if (a.size() != count) throw ParamError(entry(key), "not " + want);
  std::vector<int> out;
  for (const json& v : a) {
    if (!v.is_number_integer() || v.get<int>() < lo || v.get<int>() > hi) throw ParamError(entry(key), "not " + want);
    out.push_back(v.get<int>());
  }
  return out;
}

int Params::integer(const std::string& key) const {
  return need(key, json::value_t::number_integer, "a whole number").get<int>();
}

bool Params::flag(const std::string& key) const {
  return need(key, json::value_t::boolean, "true or false").get<bool>();
}

std::string Params::choice(const std::string& key, const std::vector<std::string>& words) const {
  std::string v = text(key);
  if (std::find(words.begin(), words.end(), v) != words.end()) return v;
  std::string all;
  for (auto& w : words) all += (all.empty() ? "'" : ", '") + w + "'";
  throw ParamError(entry(key), "'" + v + "' is none of " + all);
}

Params Params::object(const std::string& key) const {
  return Params(need(key, json::value_t::object, "an object"), entry(key));
}

std::vector<Params> Params::list(const std::string& key) const {
  const json& a = need(key, json::value_t::array, "a list");
  std::vector<Params> out;
  for (size_t i = 0; i < a.size(); ++i) {
    // The index joins the path, so a missing "up" in the fourth object of "moves" is reported as
    // moves/3/up.
    std::string at = entry(key) + "/" + std::to_string(i);
    if (!a[i].is_object()) throw ParamError(at, "not an object");
    out.emplace_back(a[i], at);
  }
  return out;
}

}  // namespace clips
