#pragma once
// A SQLite file the engine owns: opened in WAL mode, checked to be ours and sound on open. A damaged or
// foreign file is moved aside (name + ".damaged-" + UTC time) and a fresh one is started, so play goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

class SqliteStatement {
 public:
  /// Prepares `sql` on `db`; a failure is logged and leaves the statement unusable (ok() false).
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  /// True when the statement was prepared.
  bool ok() const { return stmt_ != nullptr; }
  /// Binds parameter i (1-based) to text, a 64-bit integer or a double.
  SqliteStatement& bind(int i, std::string_view text);
  SqliteStatement& bind(int i, int64_t v);
  SqliteStatement& bind(int i, double v);
  /// Advances to the next row: true while there is one; errors are logged and end the rows.
  bool step();
  /// Runs the statement to its end; false (logged) on an error.
  bool run();
  /// Rewinds for another run with new bindings.
  void reset();
  /// Column values of the current row (0-based); type is SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...
  int columnType(int c) const;
  int64_t columnInt(int c) const;
  double columnDouble(int c) const;
  std::string columnText(int c) const;

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

class SqliteDb {
 public:
  /// Opens or creates the file at `path` for `what` (a name for log lines). A file is ours when its
  /// application id is `applicationId`; a new or empty file gets `schema` and that id in one transaction.
  /// Returns nullptr only when no file can be used at all (logged).
  static std::unique_ptr<SqliteDb> open(const std::string& path, uint32_t applicationId, std::string_view schema,
                                        std::string_view what);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  /// The SQLite connection.
  sqlite3* handle() const { return db_; }
  /// The file's path.
  const std::string& path() const { return path_; }
  /// Runs SQL without results; false (logged) on an error.
  bool exec(std::string_view sql);
  /// Rows changed by the last insert, update or delete.
  int changes() const;
  /// The last error message of the connection.
  std::string lastError() const;

  /// Moves a file and its WAL and shared-memory companions aside with a ".damaged-" + UTC time suffix.
  /// Returns the new name of the main file, or empty text when it could not be moved (logged).
  static std::string setAside(const std::string& path);

 private:
  SqliteDb(sqlite3* db, std::string path, std::string what) : db_(db), path_(std::move(path)), what_(std::move(what)) {}
  sqlite3* db_;
  std::string path_;
  std::string what_;
};

}  // namespace vt
