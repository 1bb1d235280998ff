/*
 * Reads fault settings such as "latency=3,error=user+write" and gives request kinds their names.
 * parse splits the text at commas and each part at its first "=", then leaves lists of requests to
 * parseList. The first malformed part ends the parsing, and the faults read so far are discarded.
 */
#include "engine/service/ServiceFaults.h"

#include <array>
#include <charconv>
#include <vector>

namespace vt {
namespace {
// The position of a name is the value of its ServiceRequest, so both must keep the same order.
constexpr std::array<std::string_view, 6> kNames{"init", "user", "unlock", "progress", "entries", "write"};

// Empty pieces are kept: "a,,b" gives three and an empty text gives one, so parse refuses a
// trailing comma. The pieces point into the caller's text.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  while (true) {
    size_t at = s.find(sep);
    out.push_back(s.substr(0, at));
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + 1);
  }
  return out;
}

// Names only add bits, so a repeated "error" part extends the earlier one.
bool parseList(std::string_view list, std::bitset<static_cast<size_t>(ServiceRequest::Count)>& out, std::string& error) {
  for (std::string_view name : split(list, '+')) {
    if (name == "all") {
      out.set();
      continue;
    }
    size_t i = 0;
    while (i < kNames.size() && kNames[i] != name) ++i;
    if (i == kNames.size()) {
      error = "unknown request \"" + std::string(name) + "\" (init, user, unlock, progress, entries, write, all)";
      return false;
    }
    out.set(i);
  }
  return true;
}
}  // namespace

// Count marks the end of the kinds and has no name, so it must not be passed.
std::string_view serviceRequestName(ServiceRequest r) { return kNames[static_cast<size_t>(r)]; }

std::optional<ServiceFaults> ServiceFaults::parse(std::string_view text, std::string& error) {
  ServiceFaults f;
  // Without this test, split would return one empty part and the text would be refused.
  if (text.empty()) return f;
  for (std::string_view part : split(text, ',')) {
    size_t eq = part.find('=');
    std::string_view key = part.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
    if (eq == std::string_view::npos || value.empty()) {
      error = "expected KEY=VALUE, got \"" + std::string(part) + "\"";
      return std::nullopt;
    }
    if (key == "latency") {
      int n = -1;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // from_chars stops at the first character it cannot use, so the end is compared to refuse
      // input such as "3x".
      if (ec != std::errc() || end != value.data() + value.size() || n < 0 || n > 100000) {
        error = "latency needs a whole number of frames >= 0, got \"" + std::string(value) + "\"";
        return std::nullopt;
      }
      f.latencyFrames = n;
    } else if (key == "error") {
      if (!parseList(value, f.errors, error)) return std::nullopt;
    } else if (key == "missing") {
      if (!parseList(value, f.missing, error)) return std::nullopt;
    } else {
      error = "unknown fault \"" + std::string(key) + "\" (latency, error, missing)";
      return std::nullopt;
    }
  }
  return f;
}

}  // namespace vt
