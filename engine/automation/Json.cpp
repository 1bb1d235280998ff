/*
 * Builds the inside of a JSON object in body_, one member at a time; str() adds the braces. Each
 * add writes its key through key(), which also places the separating comma, and then exactly one
 * value, so the text is complete between calls.
 */
#include "engine/automation/Json.h"

#include <cmath>

#include <fmt/format.h>

namespace vt {

std::string JsonLine::quote(std::string_view text) {
  std::string out = "\"";
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass through unchanged instead of counting
  // as control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20)
          out += fmt::format("\\u{:04x}", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string JsonLine::number(double v) {
  if (!std::isfinite(v)) return "null";
  // The bound keeps the cast within long long. 3.0 is written as 3, while 1e15 falls through to
  // the six-digit form.
  if (v == std::floor(v) && std::abs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
  return fmt::format("{:.6g}", v);
}

void JsonLine::key(std::string_view k) {
  if (!body_.empty()) body_ += ", ";
  body_ += quote(k);
  body_ += ": ";
}

// Relies on key() putting the colon right after the closing quote, which a text value equal to k
// never has.
bool JsonLine::has(std::string_view k) const { return body_.find(quote(k) + ":") != std::string::npos; }

JsonLine& JsonLine::add(std::string_view k, std::string_view text) {
  key(k);
  body_ += quote(text);
  return *this;
}
JsonLine& JsonLine::add(std::string_view k, double v) {
  key(k);
  body_ += number(v);
  return *this;
}
JsonLine& JsonLine::add(std::string_view k, int v) {
  key(k);
  body_ += std::to_string(v);
  return *this;
}
JsonLine& JsonLine::add(std::string_view k, long v) {
  key(k);
  body_ += std::to_string(v);
  return *this;
}
JsonLine& JsonLine::add(std::string_view k, bool v) {
  key(k);
  body_ += v ? "true" : "false";
  return *this;
}
JsonLine& JsonLine::add(std::string_view k, const Vec3& v) {
  key(k);
  body_ += "[" + number(v.x) + ", " + number(v.y) + ", " + number(v.z) + "]";
  return *this;
}
JsonLine& JsonLine::add(std::string_view k, const Color& c) {
  key(k);
  body_ += "[" + number(c.r) + ", " + number(c.g) + ", " + number(c.b) + ", " + number(c.a) + "]";
  return *this;
}
JsonLine& JsonLine::addRaw(std::string_view k, std::string_view json) {
  key(k);
  body_ += json;
  return *this;
}

}  // namespace vt
