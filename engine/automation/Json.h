#pragma once
// One-line JSON objects for automation output ("dump", "store").
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vt {

class JsonLine {
 public:
  /// Adds a text value.
  JsonLine& add(std::string_view key, std::string_view text);
  /// Adds a text value.
  JsonLine& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
  /// Adds a number (NaN and infinities become null).
  JsonLine& add(std::string_view key, double v);
  /// Adds a number (NaN and infinities become null).
  JsonLine& add(std::string_view key, float v) { return add(key, static_cast<double>(v)); }
  /// Adds a whole number.
  JsonLine& add(std::string_view key, int v);
  /// Adds a whole number.
  JsonLine& add(std::string_view key, long v);
  /// Adds true or false.
  JsonLine& add(std::string_view key, bool v);
  /// Adds an array of three numbers.
  JsonLine& add(std::string_view key, const Vec3& v);
  /// Adds an array of four numbers (r, g, b, a).
  JsonLine& add(std::string_view key, const Color& c);
  /// Adds a literal JSON value (null, an array, an object) as it is.
  JsonLine& addRaw(std::string_view key, std::string_view json);
  /// True when the key is already present.
  bool has(std::string_view key) const;
  /// The finished line: {"k": v, ...}.
  std::string str() const { return "{" + body_ + "}"; }

  /// JSON-escapes text, quotes included.
  static std::string quote(std::string_view text);
  /// A number as JSON text: whole numbers without a point, others to 6 significant digits, null for NaN and infinities.
  static std::string number(double v);

 private:
  void key(std::string_view k);
  std::string body_;
};

}  // namespace vt
