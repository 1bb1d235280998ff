/*
 * Opens an SQLite file, decides whether it can be used, and wraps the statements run on it. open()
 * lets inspect() judge the file, then either sets up the tables and returns the connection, gives
 * up on a locked file, or has setAside() rename an unusable one before trying once more on the
 * freed path. A SqliteStatement only borrows the connection, so it must be destroyed before the
 * SqliteDb that owns it.
 */
#include "engine/storage/SqliteDb.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace vt {
namespace {

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Reads the first column of the first row of a pragma or query as text; empty on failure.
std::string scalarText(sqlite3* db, const char* sql, int* rc = nullptr) {
  sqlite3_stmt* st = nullptr;
  int r = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  std::string out;
  if (r == SQLITE_OK) {
    r = sqlite3_step(st);
    if (r == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
      // A row and a plain end both become SQLITE_OK, so callers test one code; empty text with
      // that code means no row, or a NULL or empty value.
      r = SQLITE_OK;
    } else if (r == SQLITE_DONE) {
      r = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  if (rc) *rc = r;
  return out;
}

// Decides what open() does next: Ours and Fresh are used, Damaged and Foreign are moved aside,
// Busy is left where it is.
enum class Verdict { Ours, Fresh, Damaged, Foreign, Busy };

bool busy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

Verdict inspect(sqlite3* db, uint32_t applicationId, std::string& reason) {
  int rc = SQLITE_OK;
  // Opening does not read the file yet, so one that is not a database first fails here.
  std::string mode = scalarText(db, "PRAGMA journal_mode=WAL", &rc);
  if (busy(rc)) return Verdict::Busy;
  if (rc != SQLITE_OK) {
    reason = sqlite3_errstr(rc);
    return Verdict::Damaged;
  }
  std::string check = scalarText(db, "PRAGMA quick_check", &rc);
  if (busy(rc)) return Verdict::Busy;
  if (rc != SQLITE_OK || check != "ok") {
    reason = rc != SQLITE_OK ? sqlite3_errstr(rc) : "integrity check: " + check;
    return Verdict::Damaged;
  }
  // SQLite raises no error when it cannot switch modes; it returns the mode still in force, so the
  // text has to be compared.
  if (mode != "wal") {
    reason = "cannot use write-ahead logging (journal mode " + mode + ")";
    return Verdict::Damaged;
  }
  std::string id = scalarText(db, "PRAGMA application_id", &rc);
  std::string tables = scalarText(db, "SELECT count(*) FROM sqlite_schema", &rc);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errstr(rc);
    return Verdict::Damaged;
  }
  int64_t found = id.empty() ? 0 : std::stoll(id);
  // SQLite keeps the id as a signed 32-bit number, so it is compared as unsigned: 0xFFFFFFFF is
  // stored as -1 and matches again after the cast. Zero is what an unmarked file holds, so it
  // never counts as ours.
  if (static_cast<uint32_t>(found) == applicationId && found != 0) return Verdict::Ours;
  if (found == 0 && tables == "0") return Verdict::Fresh;
  reason = found == 0 ? "it holds tables of another program" : "it belongs to another program (application id " + id + ")";
  return Verdict::Foreign;
}

}  // namespace

// ---------------------------------------------------------------- statements

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (!db) return;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    logf("SQLite: cannot prepare \"{}\": {}", sql, sqlite3_errmsg(db));
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need only last for this call. Bind
// before the first step, or after run() or reset(): SQLite refuses bindings in the middle of a
// statement's rows.
SqliteStatement& SqliteStatement::bind(int i, std::string_view text) {
  if (stmt_) sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}
SqliteStatement& SqliteStatement::bind(int i, int64_t v) {
  if (stmt_) sqlite3_bind_int64(stmt_, i, v);
  return *this;
}
SqliteStatement& SqliteStatement::bind(int i, double v) {
  if (stmt_) sqlite3_bind_double(stmt_, i, v);
  return *this;
}

bool SqliteStatement::step() {
  if (!stmt_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) {
    failed_ = true;
    logf("SQLite: {} in \"{}\"", sqlite3_errmsg(db_), sqlite3_sql(stmt_));
  }
  return false;
}

bool SqliteStatement::run() {
  if (!stmt_) return false;
  failed_ = false;
  while (step()) {
  }
  bool ok = !failed_;
  // Rewinding lets the caller bind and run again at once. Bindings survive it, so a parameter not
  // bound anew keeps its last value; reset() sets them to NULL.
  sqlite3_reset(stmt_);
  return ok;
}

void SqliteStatement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  failed_ = false;
}

// Ask for the type before the value: another getter may convert the value, and SQLite then leaves
// the type undefined.
int SqliteStatement::columnType(int c) const { return stmt_ ? sqlite3_column_type(stmt_, c) : SQLITE_NULL; }
int64_t SqliteStatement::columnInt(int c) const { return stmt_ ? sqlite3_column_int64(stmt_, c) : 0; }
double SqliteStatement::columnDouble(int c) const { return stmt_ ? sqlite3_column_double(stmt_, c) : 0.0; }
std::string SqliteStatement::columnText(int c) const {
  if (!stmt_) return {};
  const unsigned char* t = sqlite3_column_text(stmt_, c);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, c))) : std::string();
}

// ---------------------------------------------------------------- files

std::unique_ptr<SqliteDb> SqliteDb::open(const std::string& path, uint32_t applicationId, std::string_view schema,
                                         std::string_view what) {
  // The second attempt is reached only after the first moved a damaged or foreign file away, so it
  // normally creates a new file.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      logf("{}: cannot open \"{}\": {}", what, path, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
      sqlite3_close(db);
      return nullptr;
    }
    std::error_code ec;
    // Set before WAL is turned on, since on Unix SQLite gives the -wal and -shm files the main
    // file's mode. A failure here is ignored.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
    sqlite3_busy_timeout(db, 5000);
    std::string reason;
    Verdict v = inspect(db, applicationId, reason);
    if (v == Verdict::Busy) {
      // Somebody else holds it; the file is fine and must not be moved.
      logf("{}: \"{}\" is locked by another program; running without it", what, path);
      sqlite3_close(db);
      return nullptr;
    }
    if (v == Verdict::Ours || v == Verdict::Fresh) {
      // The object owns `db` from here and closes it on either return. The transaction below also
      // runs on a file that is already ours, so `schema` must tolerate existing tables;
      // synchronous comes first because SQLite will not change it inside a transaction.
      std::unique_ptr<SqliteDb> out(new SqliteDb(db, path, std::string(what)));
      // FULL: a committed save survives a power cut too, not only a killed process.
      bool ok = out->exec("PRAGMA synchronous=FULL") && out->exec("BEGIN IMMEDIATE") && out->exec(schema) &&
                out->exec(fmt::format("PRAGMA application_id={}", static_cast<int32_t>(applicationId))) &&
                out->exec("COMMIT");
      if (ok) return out;
      out->exec("ROLLBACK");
      logf("{}: cannot set up the tables of \"{}\"; running without it", what, path);
      return nullptr;
    }
    sqlite3_close(db);
    std::string moved = setAside(path);
    if (moved.empty()) return nullptr;
    logf("{}: \"{}\" is damaged or not ours ({}); moved aside to \"{}\", starting empty", what, path, reason, moved);
  }
  logf("{}: \"{}\" cannot be used even after moving the old file aside", what, path);
  return nullptr;
}

// sqlite3_close refuses while a statement is not finalized, and the connection would then stay
// open.
SqliteDb::~SqliteDb() { sqlite3_close(db_); }

bool SqliteDb::exec(std::string_view sql) {
  std::string text(sql);
  char* err = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
  logf("{}: SQLite error on \"{}\": {}", what_, path_, err ? err : "unknown");
  sqlite3_free(err);
  return false;
}

int SqliteDb::changes() const { return sqlite3_changes(db_); }

std::string SqliteDb::lastError() const { return sqlite3_errmsg(db_); }

std::string SqliteDb::setAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::string suffix = ".damaged-" + utcStamp();
  std::string target = path + suffix;
  std::error_code ec;
  // A rename could replace an earlier backup, so a name already taken in the same second gets
  // "-2", then "-3".
  for (int n = 2; fs::exists(target, ec); ++n) target = path + suffix + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    logf("cannot move \"{}\" aside: {}", path, ec.message());
    return {};
  }
  // The companions take the new main name, where SQLite looks for them, so commits still in the
  // log stay with the moved file. One that cannot be moved is deleted, or the new database at
  // `path` would meet an old log.
  for (const char* companion : {"-wal", "-shm"}) {
    std::string from = path + companion;
    if (fs::exists(from, ec)) {
      fs::rename(from, target + companion, ec);
      if (ec) fs::remove(from, ec);
    }
  }
  return target;
}

}  // namespace vt
