/*
 * Chooses, creates and remembers the folder for stored data. setDataDir() only records the choice
 * and clears the remembered path, so the work happens in the next dataDir() call.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace vt {
namespace {
std::string& configured() {
  static std::string d;
  return d;
}
std::string& resolved() {
  static std::string d;
  return d;
}
}  // namespace

void Paths::setDataDir(const std::string& dir) {
  configured() = dir;
  resolved().clear();
}

const std::string& Paths::dataDir() {
  namespace fs = std::filesystem;
  std::string& r = resolved();
  if (!r.empty()) return r;
  std::string dir = configured();
  if (dir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg)
      dir = std::string(xdg) + "/voidtrek";
    else if (home && *home)
      dir = std::string(home) + "/.local/share/voidtrek";
    else
      dir = "voidtrek-data";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    logf("data folder \"{}\" cannot be created: {}", dir, ec.message());
    // r is still empty here, so a later call tries again.
    return r;
  }
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
  // An absolute path keeps pointing at the same folder if the working directory changes later.
  r = fs::absolute(dir).string();
  return r;
}

}  // namespace vt
