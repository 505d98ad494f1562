/*
 * Reads a value out by kind or as text. The typed getters fall back to a default for another kind,
 * so display() and json() test the kind first and share numberText().
 */
#include "clips/Value.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace clips {

const std::string& Value::text() const {
  // Static, because the caller receives a reference that must outlive the call.
  static const std::string empty;
  auto* s = std::get_if<std::string>(&v_);
  return s ? *s : empty;
}

double Value::number() const {
  auto* d = std::get_if<double>(&v_);
  return d ? *d : 0.0;
}

bool Value::boolean() const {
  auto* b = std::get_if<bool>(&v_);
  return b ? *b : false;
}

static std::string numberText(double d) {
  // Whole numbers print without a point or exponent, so 245.0 gives "245"; the bound keeps the
  // cast within range.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<long long>(d));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

std::string Value::display() const {
  if (undefined()) return "undefined";
  if (isText()) return text();
  if (isBool()) return boolean() ? "true" : "false";
  return numberText(number());
}

std::string Value::json() const {
  if (undefined()) return "null";
  if (isText()) return nlohmann::json(text()).dump();
  if (isBool()) return boolean() ? "true" : "false";
  double d = number();
  // JSON has no infinity or NaN.
  if (!std::isfinite(d)) return "null";
  return numberText(d);
}

}  // namespace clips
