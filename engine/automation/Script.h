#pragma once
// Line-based automation scripts: step frames, feed input, check state, print state as JSON lines.
// Areas add their own commands with Script::addCommand.
#include <functional>
#include <string>
#include <vector>

namespace vt {

class World;
class Object;
class JsonLine;

/// What a script drives: a world and a way to advance it by one frame.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  /// The world the script drives.
  virtual World& world() = 0;
  /// Runs one frame of the fixed frame time.
  virtual void step() = 0;
  /// Seconds one step advances.
  virtual float frameTime() const = 0;
};

class ScriptContext {
 public:
  ScriptContext(ScriptHost& host, std::string file) : host_(host), file_(std::move(file)) {}
  /// The world the script drives.
  World& world() { return host_.world(); }
  /// The host that steps the world.
  ScriptHost& host() { return host_; }
  /// Runs n frames.
  void stepFrames(long n);
  /// Runs as many frames as cover `s` seconds (at least one when s > 0).
  void stepSeconds(double s);
  /// Records a failed expectation at the current line; the run goes on and exits 1 at its end.
  void fail(const std::string& reason);
  /// Writes a line to standard output.
  void print(const std::string& line);
  /// The script's name in messages.
  const std::string& file() const { return file_; }
  /// The line being run, 1-based.
  int line() const { return line_; }
  /// Failed expectations so far.
  int failures() const { return failures_; }
  /// Log cursor for `expect log`: lines before it were already looked at.
  size_t logCursor = 0;

 private:
  friend class Script;
  ScriptHost& host_;
  std::string file_;
  int line_ = 0;
  int failures_ = 0;
};

/// A command handler: returns false with `error` set for a syntax error (the run stops with status 2).
using ScriptCommand = std::function<bool(ScriptContext&, const std::vector<std::string>& args, std::string& error)>;
/// Adds keys to a `dump` line for an object.
using DumpExtension = std::function<void(const Object&, JsonLine&)>;

class Script {
 public:
  /// Registers a command of one or two words ("frames", "expect log"); args are the words after it.
  static void addCommand(const std::string& words, ScriptCommand cmd);
  /// Registers a contributor to `dump` lines.
  static void addDumpExtension(DumpExtension ext);
  /// The JSON line `dump` prints for an object.
  static std::string dumpObject(const Object& o);
  /// Reads a whole word as a finite number ("1.5", "-2e3"); false for anything else ("1x", "nan", "").
  static bool parseNumber(const std::string& word, double& out);
  /// The same, and false for a number beyond float's range.
  static bool parseNumber(const std::string& word, float& out);
  /// Reads a whole word as a whole number ("12", "-3"); false for anything else ("1.5", "", out of range).
  static bool parseInteger(const std::string& word, long long& out);
  /// Splits a line into words; double quotes group words, \" and \\ escape. False on an open quote.
  static bool tokenize(const std::string& line, std::vector<std::string>& out);
  /// Runs a script file: 0 all well, 1 an expectation failed, 2 a syntax error or unreadable file.
  static int runFile(const std::string& path, ScriptHost& host);
  /// Runs script text (named `file` in messages).
  static int runText(const std::string& text, const std::string& file, ScriptHost& host);
};

}  // namespace vt
