#pragma once
// A stored or member value: undefined, text, number (64-bit real) or boolean.
#include <string>
#include <variant>

namespace clips {

struct Undefined {
  bool operator==(const Undefined&) const = default;
};

class Value {
 public:
  Value() = default;
  Value(Undefined) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(double d) : v_(d) {}
  Value(int i) : v_(static_cast<double>(i)) {}
  Value(bool b) : v_(b) {}

  bool undefined() const { return std::holds_alternative<Undefined>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isBool() const { return std::holds_alternative<bool>(v_); }

  const std::string& text() const;  // "" unless a text
  double number() const;            // 0 unless a number
  bool boolean() const;             // false unless a boolean

  // Equality is strict by kind: the number 2 never equals the text "2", and
  // undefined equals nothing but undefined.
  bool operator==(const Value& o) const = default;
  bool operator==(const char* s) const { return isText() && text() == s; }
  bool operator==(const std::string& s) const { return isText() && text() == s; }
  bool operator==(double d) const { return isNumber() && number() == d; }
  bool operator==(int i) const { return isNumber() && number() == i; }
  bool operator==(bool b) const { return isBool() && boolean() == b; }

  // The text a field shows for this value ("245" for 245, "true", "undefined").
  std::string display() const;
  // JSON text of the value; undefined is null.
  std::string json() const;

 private:
  std::variant<Undefined, std::string, double, bool> v_;
};

}  // namespace clips
