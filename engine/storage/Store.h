#pragma once
// The persistent key-value store: text keys to text, 32-bit integer or 32-bit float values. Writes land in
// memory at once; save() commits every pending write in one SQLite transaction, so a killed process keeps
// either all of a save or none of it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace vt {

class SqliteDb;

enum class StoreKind { None, Text, Int, Float };

/// "none", "text", "int" or "float".
const char* storeKindName(StoreKind k);

class Store {
 public:
  /// Opens the store file at `path`, creating it when missing; a damaged or foreign file is moved aside
  /// (logged) and the store starts empty. An empty path keeps the store in memory only.
  explicit Store(const std::string& path);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// True when the key holds a value of any kind.
  bool has(std::string_view key) const;
  /// The kind the key holds, None when absent.
  StoreKind kind(std::string_view key) const;
  /// The text under `key`; empty text when absent or of another kind (valid until the key is next written).
  const std::string& getString(std::string_view key) const;
  /// The integer under `key`; 0 when absent or of another kind.
  int32_t getInt(std::string_view key) const;
  /// The float under `key`; 0 when absent or of another kind.
  float getFloat(std::string_view key) const;
  /// Sets a text value in memory (the key takes this kind).
  void setString(std::string_view key, std::string_view value);
  /// Sets an integer value in memory.
  void setInt(std::string_view key, int32_t value);
  /// Sets a float value in memory.
  void setFloat(std::string_view key, float value);
  /// Removes every key (from the file at the next save).
  void deleteAll();
  /// Commits every pending write in one transaction. False (logged) when nothing could be written; the
  /// writes then stay pending for the next save.
  bool save();
  /// True when writes wait for a save.
  bool hasPendingWrites() const { return cleared_ || !dirty_.empty(); }
  /// Number of keys held.
  size_t size() const { return values_.size(); }
  /// The file behind the store (empty when in memory only).
  const std::string& path() const { return path_; }

  /// The game's store, opened on "store.sqlite" in the data folder on first use.
  static Store& current();
  /// Replaces the game's store (the app at start, tests: a Store("") keeps a test off the user's data folder);
  /// nullptr closes it without saving.
  static void setCurrent(std::unique_ptr<Store> store);
  /// True when the game's store has been opened.
  static bool hasCurrent();

 private:
  using Value = std::variant<std::string, int32_t, float>;
  void load();
  void set(std::string_view key, Value v);

  std::string path_;
  std::unique_ptr<SqliteDb> db_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;
  bool cleared_ = false;
};

}  // namespace vt
