/*
 * Runs automation scripts line by line against a host's world. runText() splits a line into words,
 * finds the command in a shared table and calls it with the remaining words and a ScriptContext,
 * through which it steps frames, prints and reports. A command that returns false ends the run
 * with 2; a failed expectation is only counted, lets the script go on and makes the result 1.
 * Other code extends the table with addCommand() and the dumps with addDumpExtension().
 */
#include "engine/automation/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "engine/automation/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vt {
namespace {

// A function-local static is built on first use, so commands can be added even while other static
// objects are still being set up. dumpExtensions() works the same way.
std::map<std::string, ScriptCommand>& commands() {
  static std::map<std::string, ScriptCommand> m;
  return m;
}
std::vector<DumpExtension>& dumpExtensions() {
  static std::vector<DumpExtension> v;
  return v;
}

Object* findAnyObject(World& w, const std::string& name) {
  if (Object* o = w.find(name)) return o;
  // Inactive objects too: a script may want to see that something is hidden.
  std::vector<Object*> stack = w.roots();
  // Depth first, taking the last root and the last child first. Among inactive objects that share
  // a name, the one returned is therefore not necessarily the first in order.
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->name() == name) return o;
    for (Object* c : o->children()) stack.push_back(c);
  }
  return nullptr;
}

bool argCount(const std::vector<std::string>& a, size_t n, const char* usage, std::string& err) {
  if (a.size() == n) return true;
  err = std::string("usage: ") + usage;
  return false;
}

void registerBuiltins() {
  auto& m = commands();
  // Fills the table once. addCommand() calls this before adding its own entry; otherwise that
  // entry would make the table non-empty and the built-ins would never be registered.
  if (!m.empty()) return;
  m["frames"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    long long n;
    if (!argCount(a, 1, "frames N", e)) return false;
    // The comma expression stores the message in e and returns false. The other commands report
    // bad arguments the same way.
    if (!Script::parseInteger(a[0], n) || n < 0) return e = "frames needs a whole number >= 0, got \"" + a[0] + "\"", false;
    c.stepFrames(static_cast<long>(n));
    return true;
  };
  m["seconds"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    double s;
    if (!argCount(a, 1, "seconds S", e)) return false;
    if (!Script::parseNumber(a[0], s) || s < 0) return e = "seconds needs a number >= 0, got \"" + a[0] + "\"", false;
    c.stepSeconds(s);
    return true;
  };
  m["key"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    if (!argCount(a, 2, "key down|up|press NAME", e)) return false;
    auto k = keyFromName(a[1]);
    if (!k) return e = "unknown key \"" + a[1] + "\"", false;
    auto& in = c.world().input();
    if (a[0] == "down") in.setKey(*k, true);
    else if (a[0] == "up") in.setKey(*k, false);
    else if (a[0] == "press") {
      // The key is held for exactly one frame and released afterwards, so the next frame is the
      // first to run with it up.
      in.setKey(*k, true);
      c.stepFrames(1);
      in.setKey(*k, false);
    } else return e = "key needs down, up or press, got \"" + a[0] + "\"", false;
    return true;
  };
  m["mouse"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    auto& in = c.world().input();
    // Handled apart from the button actions because it takes two numbers instead of one button.
    if (!a.empty() && a[0] == "move") {
      float x, y;
      if (!argCount(a, 3, "mouse move X Y", e)) return false;
      if (!Script::parseNumber(a[1], x) || !Script::parseNumber(a[2], y)) return e = "mouse move needs two numbers", false;
      in.setMousePosition({x, y});
      return true;
    }
    long long b;
    if (!argCount(a, 2, "mouse down|up|click BUTTON", e)) return false;
    if (!Script::parseInteger(a[1], b) || b < 0 || b > 2) return e = "mouse button must be 0, 1 or 2, got \"" + a[1] + "\"", false;
    int btn = static_cast<int>(b);
    if (a[0] == "down") in.setMouseButton(btn, true);
    else if (a[0] == "up") in.setMouseButton(btn, false);
    else if (a[0] == "click") {
      in.setMouseButton(btn, true);
      c.stepFrames(1);
      in.setMouseButton(btn, false);
    } else return e = "mouse needs move, down, up or click, got \"" + a[0] + "\"", false;
    return true;
  };
  m["load"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    if (!argCount(a, 1, "load SCENE", e)) return false;
    if (!c.world().loadScene(a[0])) return e = "no scene named \"" + a[0] + "\"", false;
    // Runs one frame before the next script line is read, so that line sees the scene after a
    // step.
    c.stepFrames(1);
    return true;
  };
  m["dump"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    if (!argCount(a, 1, "dump NAME", e)) return false;
    // A missing object is a normal answer, printed with "exists" false, and not a script failure.
    if (Object* o = findAnyObject(c.world(), a[0]))
      c.print(Script::dumpObject(*o));
    else
      c.print(JsonLine().add("name", a[0]).add("exists", false).str());
    return true;
  };
  m["expect log"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    if (!argCount(a, 1, "expect log \"TEXT\"", e)) return false;
    long at = Log::findSince(c.logCursor, a[0]);
    if (at < 0)
      c.fail("no log line containing \"" + a[0] + "\" since the previous expect");
    // Moves to the end of the log even when the text was found earlier, so lines logged before
    // this point cannot satisfy a later expect. It comes after fail(), whose own log line quotes
    // the text.
    c.logCursor = Log::count();
    return true;
  };
  m["expect active"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string& e) {
    if (!argCount(a, 2, "expect active NAME true|false", e)) return false;
    if (a[1] != "true" && a[1] != "false") return e = "expect active needs true or false, got \"" + a[1] + "\"", false;
    bool want = a[1] == "true";
    Object* o = findAnyObject(c.world(), a[0]);
    // A missing object counts as not active, so "expect active Door false" passes when there is no
    // Door.
    bool is = o && o->activeInHierarchy();
    if (is != want)
      c.fail("\"" + a[0] + "\" is " + (o ? (is ? "active" : "inactive") : "missing") + ", expected " +
             (want ? "active" : "inactive"));
    return true;
  };
  m["echo"] = [](ScriptContext& c, const std::vector<std::string>& a, std::string&) {
    std::string line;
    for (size_t i = 0; i < a.size(); ++i) line += (i ? " " : "") + a[i];
    c.print(line);
    return true;
  };
}

}  // namespace

void ScriptContext::stepFrames(long n) {
  // Checks for a quit before each step, so a long wait ends as soon as the world asks to stop.
  for (long i = 0; i < n && !host_.world().quitRequested(); ++i) host_.step();
}

void ScriptContext::stepSeconds(double s) {
  if (s <= 0) return;
  // Capped before the conversion: a frame count beyond long's range would not convert.
  double frames = std::min(std::ceil(s / host_.frameTime() - 1e-6), static_cast<double>(std::numeric_limits<long>::max() / 2));
  // Rounds up so the whole time is covered: 0.02 s at 1/60 s is 1.2 frames and runs 2. The 1e-6
  // taken off above keeps a rounding error from adding a frame to an exact multiple, and the
  // minimum of 1 makes even a tiny positive time run a frame.
  stepFrames(std::max(1L, static_cast<long>(frames)));
}

void ScriptContext::fail(const std::string& reason) {
  ++failures_;
  Log::line(fmt::format("{}:{}: expectation failed: {}", file_, line_, reason));
}

void ScriptContext::print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Flushed per line, so a program reading the output through a pipe gets each line at once.
  std::fflush(stdout);
}

bool Script::parseNumber(const std::string& word, double& out) {
  try {
    size_t used = 0;
    double v = std::stod(word, &used);
    // stod stops at the first character it cannot use, so comparing lengths rejects "12px". It
    // also accepts "inf" and "nan", which the finite check turns away. `out` stays untouched on
    // failure.
    if (used != word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
  } catch (const std::exception&) {  // not a number, or beyond double's range
    return false;
  }
}

bool Script::parseNumber(const std::string& word, float& out) {
  double v;
  // A double beyond float's range has no defined conversion, so it is refused first.
  if (!parseNumber(word, v) || std::abs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(v);
  return true;
}

bool Script::parseInteger(const std::string& word, long long& out) {
  try {
    size_t used = 0;
    long long v = std::stoll(word, &used);
    // Rejects "3.5", of which stoll uses only the first character.
    if (used != word.size()) return false;
    out = v;
    return true;
  } catch (const std::exception&) {  // not a number, or beyond long long's range
    return false;
  }
}

void Script::addCommand(const std::string& words, ScriptCommand cmd) {
  registerBuiltins();
  // Assignment replaces an entry with the same words, so a built-in can be overridden.
  commands()[words] = std::move(cmd);
}

void Script::addDumpExtension(DumpExtension ext) { dumpExtensions().push_back(std::move(ext)); }

std::string Script::dumpObject(const Object& o) {
  JsonLine j;
  j.add("name", o.name())
      .add("activeSelf", o.activeSelf())
      .add("activeInHierarchy", o.activeInHierarchy())
      .add("position", o.position())
      .add("localPosition", o.localPosition())
      .add("localEulerAngles", o.localEulerAngles())
      .add("localScale", o.localScale());
  for (auto& c : o.components())
    if (!c->isDestroyed()) c->describe(j);
  // Extensions run after the object's own fields and its components, so they can ask has() what is
  // already written.
  for (auto& ext : dumpExtensions()) ext(o, j);
  return j.str();
}

bool Script::tokenize(const std::string& line, std::vector<std::string>& out) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string word;
    // A quote opens a quoted word only at the word's start; inside an unquoted word it is an
    // ordinary character. Two quotes with nothing between them give an empty word.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char ch = line[i++];
        // A backslash takes the next character literally, so \" gives a quote and \n gives the
        // letter n, not a line break.
        if (ch == '\\' && i < line.size()) {
          word += line[i++];
        } else if (ch == '"') {
          closed = true;
          break;
        } else {
          word += ch;
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    out.push_back(std::move(word));
  }
  return true;
}

int Script::runText(const std::string& text, const std::string& file, ScriptHost& host) {
  registerBuiltins();
  ScriptContext ctx(host, file);
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> words;
  while (std::getline(in, line)) {
    ++ctx.line_;
    // getline leaves the \r of a CRLF ending. On an otherwise blank line it would pass for
    // content, tokenize() would return no words, and words[0] below would not exist.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    auto syntax = [&](const std::string& why) {
      Log::line(fmt::format("{}:{}: {}", file, ctx.line_, why));
      return 2;
    };
    if (!tokenize(line, words)) return syntax("unclosed quote");
    auto& cmds = commands();
    ScriptCommand* cmd = nullptr;
    size_t used = 0;
    // Two-word names are tried first, so "expect log" finds its own command. "key down W" has no
    // such entry and falls back to "key", with "down" left as an argument.
    if (words.size() >= 2) {
      auto it = cmds.find(words[0] + " " + words[1]);
      if (it != cmds.end()) cmd = &it->second, used = 2;
    }
    if (!cmd) {
      auto it = cmds.find(words[0]);
      if (it != cmds.end()) cmd = &it->second, used = 1;
    }
    if (!cmd) return syntax("unknown command \"" + words[0] + "\"");
    std::vector<std::string> args(words.begin() + static_cast<long>(used), words.end());
    std::string err;
    if (!(*cmd)(ctx, args, err)) return syntax(err.empty() ? "bad arguments" : err);
    // A quit ends the script without an error of its own; the result still depends on the failures
    // counted so far.
    if (host.world().quitRequested()) break;
  }
  return ctx.failures() > 0 ? 1 : 0;
}

int Script::runFile(const std::string& path, ScriptHost& host) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the script\n", path.c_str());
    // The same result as a syntax error, so a caller can tell a script that could not run from one
    // whose expectations failed.
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return runText(ss.str(), path, host);
}

}  // namespace vt
