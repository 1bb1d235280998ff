/*
 * Keeps log lines in memory and copies each to stderr and an optional file, all through one shared
 * state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace vt {
namespace {
struct LogState {
  std::vector<std::string> lines;
  std::ofstream file;
  bool echo = true;
};
// Built on first use, so logging also works while other static objects are being initialized.
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void Log::line(std::string_view text) {
  auto& s = state();
  s.lines.emplace_back(text);
  if (s.echo) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file.is_open()) {
    s.file << text << '\n';
    // Flushed per line so that a crash does not lose the last lines.
    s.file.flush();
  }
}

bool Log::setFile(const std::string& path) {
  auto& s = state();
  // Opening a stream that is already open would fail.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  return s.file.is_open();
}

void Log::setEcho(bool on) { state().echo = on; }
const std::vector<std::string>& Log::lines() { return state().lines; }
size_t Log::count() { return state().lines.size(); }

long Log::findSince(size_t from, std::string_view text) {
  // A `from` past the end finds nothing and gives -1.
  const auto& l = state().lines;
  for (size_t i = from; i < l.size(); ++i)
    if (l[i].find(text) != std::string::npos) return static_cast<long>(i);
  return -1;
}

void Log::clear() { state().lines.clear(); }

}  // namespace vt
