#pragma once
// The game's stored settings as class-wide calls on Store::current(), for components that read and write
// settings by key.
#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class Prefs {
 public:
  /// True when the key holds a value of any kind.
  static bool hasKey(std::string_view key);
  /// Text under the key; empty when absent or of another kind.
  static const std::string& getString(std::string_view key);
  /// Integer under the key; 0 when absent or of another kind.
  static int32_t getInt(std::string_view key);
  /// Float under the key; 0 when absent or of another kind.
  static float getFloat(std::string_view key);
  /// Sets text in memory; save() stores it.
  static void setString(std::string_view key, std::string_view value);
  /// Sets an integer in memory.
  static void setInt(std::string_view key, int32_t value);
  /// Sets a float in memory.
  static void setFloat(std::string_view key, float value);
  /// Removes every key.
  static void deleteAll();
  /// Commits pending writes; false (logged) when they could not be written.
  static bool save();
};

}  // namespace vt
