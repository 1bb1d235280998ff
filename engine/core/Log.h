#pragma once
// The engine log: plain text lines to stderr, optionally to a file, and kept in memory so tests and
// automation scripts can search what was said.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Log {
 public:
  /// Writes one line to every sink.
  static void line(std::string_view text);
  /// Also appends every line to this file (empty path: stop writing to a file). Returns false if it cannot be opened.
  static bool setFile(const std::string& path);
  /// Turns echoing to stderr on or off (tests keep it off to stay quiet).
  static void setEcho(bool on);
  /// All lines written since start or the last clear().
  static const std::vector<std::string>& lines();
  /// Number of lines written so far (a cursor for "since" searches).
  static size_t count();
  /// Index of the first line at or after `from` that contains `text`, or -1.
  static long findSince(size_t from, std::string_view text);
  /// Forgets the kept lines.
  static void clear();
};

/// Formats and writes one log line.
template <class... A>
void logf(fmt::format_string<A...> f, A&&... args) {
  Log::line(fmt::format(f, std::forward<A>(args)...));
}

}  // namespace vt
