#pragma once
#include <string>

namespace vt {

class Paths {
 public:
  /// Uses this folder for everything the game stores (empty: $XDG_DATA_HOME/voidtrek or ~/.local/share/voidtrek).
  static void setDataDir(const std::string& dir);
  /// The data folder, created with owner-only permissions on first use; empty if it cannot be made.
  static const std::string& dataDir();
};

}  // namespace vt
