/*
 * Keeps typed settings in a map in memory and mirrors them to a SQLite table. The constructor
 * loads the rows once, and after that the getters read only the map. Setters change the map and
 * note the key in dirty_, while deleteAll() empties the map and raises cleared_. save() replays
 * those two marks in one transaction and drops them only once it has committed. One shared store
 * is opened on first use through current().
 */
#include "engine/storage/Store.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/SqliteDb.h"

namespace vt {
namespace {

// "VTST": marks a SQLite file as a Voidtrek store.
constexpr uint32_t kStoreApplicationId = 0x56545354;
// `value` has no declared type, so SQLite keeps what was bound without converting it, and load()
// can check the stored type against `kind`. IF NOT EXISTS is needed because the schema runs on
// every open.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
// Kinds as kept in the file.
enum FileKind : int64_t { kText = 1, kInt = 2, kFloat = 3 };

std::unique_ptr<Store>& currentStore() {
  static std::unique_ptr<Store> s;
  return s;
}

}  // namespace

const char* storeKindName(StoreKind k) {
  switch (k) {
    case StoreKind::Text: return "text";
    case StoreKind::Int: return "int";
    case StoreKind::Float: return "float";
    case StoreKind::None: break;
  }
  return "none";
}

Store::Store(const std::string& path) : path_(path) {
  if (path_.empty()) return;
  db_ = SqliteDb::open(path_, kStoreApplicationId, kSchema, "store");
  if (db_)
    load();
  else
    logf("store: \"{}\" is not usable; settings stay in memory for this run", path_);
}

// Defined here because unique_ptr needs the full SqliteDb type, which the header only declares. It
// does not save, so writes still pending are lost.
Store::~Store() = default;

void Store::load() {
  SqliteStatement q(db_->handle(), "SELECT key, kind, value FROM kv");
  while (q.step()) {
    // The column turns numbers into text but keeps a blob as a blob, so a key can still have
    // another type.
    if (q.columnType(0) != SQLITE_TEXT) {
      logf("store \"{}\": a row without a text key; ignored", path_);
      continue;
    }
    std::string key = q.columnText(0);
    int64_t kind = q.columnInt(1);
    int type = q.columnType(2);
    auto malformed = [&](const char* why) {
      // The row stays in the file untouched: nothing is lost, it is only not used.
      logf("store \"{}\": key \"{}\" {}; ignored", path_, key, why);
    };
    if (kind == kText) {
      if (type != SQLITE_TEXT) malformed("should hold text but does not");
      else values_[key] = q.columnText(2);
    } else if (kind == kInt) {
      // The full 64 bits are read so the range can be checked before narrowing: 2147483648 is
      // rejected instead of wrapping to a negative number.
      int64_t v = q.columnInt(2);
      if (type != SQLITE_INTEGER) malformed("should hold an integer but does not");
      else if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        malformed("holds an integer outside 32 bits");
      else values_[key] = static_cast<int32_t>(v);
    } else if (kind == kFloat) {
      // SQLite keeps a NaN as NULL.
      if (type == SQLITE_NULL) values_[key] = std::numeric_limits<float>::quiet_NaN();
      else if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) malformed("should hold a number but does not");
      else if (double d = q.columnDouble(2); std::isfinite(d) && std::abs(d) > std::numeric_limits<float>::max())
        malformed("holds a number outside float's range");
      else values_[key] = static_cast<float>(d);
    } else {
      malformed("has an unknown kind");
    }
  }
}

bool Store::has(std::string_view key) const { return values_.find(key) != values_.end(); }

StoreKind Store::kind(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return StoreKind::None;
  // The cases follow the order of types in Value and must change with it.
  switch (it->second.index()) {
    case 0: return StoreKind::Text;
    case 1: return StoreKind::Int;
    default: return StoreKind::Float;
  }
}

// The shared empty string gives a missing key something lasting to refer to. A reference to a real
// value also ends with deleteAll() or the store itself.
const std::string& Store::getString(std::string_view key) const {
  static const std::string empty;
  auto it = values_.find(key);
  if (it == values_.end()) return empty;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : empty;
}

int32_t Store::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  // Kinds are not converted: a key holding the float 3.0 reads as 0 here. Use kind() to tell that
  // from a stored 0.
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : 0;
}

float Store::getFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

void Store::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(v));
  else
    it->second = std::move(v);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void Store::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }
void Store::setInt(std::string_view key, int32_t value) { set(key, value); }
void Store::setFloat(std::string_view key, float value) { set(key, value); }

void Store::deleteAll() {
  values_.clear();
  // Earlier writes need no replay once the table is emptied. Keys set after this become dirty
  // again, and save() inserts them after its DELETE.
  dirty_.clear();
  cleared_ = true;
}

bool Store::save() {
  if (!hasPendingWrites()) return true;
  // A store without a file ends here, and its writes stay pending.
  if (!db_) return false;
  // IMMEDIATE takes the write lock now, so a wait for another writer happens before any row is
  // changed.
  if (!db_->exec("BEGIN IMMEDIATE")) return false;
  bool ok = true;
  if (cleared_) ok = db_->exec("DELETE FROM kv");
  SqliteStatement put(db_->handle(), "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)");
  SqliteStatement drop(db_->handle(), "DELETE FROM kv WHERE key = ?1");
  ok = ok && put.ok() && drop.ok();
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    auto v = values_.find(*it);
    if (v == values_.end()) {
      ok = drop.bind(1, *it).run();
      continue;
    }
    // All three parameters are bound for each key, because run() leaves the old bindings in place.
    // A float fits a double exactly; a NaN is bound as NULL, which load() turns back into NaN.
    put.bind(1, *it);
    if (auto* s = std::get_if<std::string>(&v->second)) put.bind(2, int64_t{kText}).bind(3, *s);
    else if (auto* i = std::get_if<int32_t>(&v->second)) put.bind(2, int64_t{kInt}).bind(3, int64_t{*i});
    else put.bind(2, int64_t{kFloat}).bind(3, static_cast<double>(std::get<float>(v->second)));
    ok = put.run();
  }
  if (ok && db_->exec("COMMIT")) {
    dirty_.clear();
    cleared_ = false;
    return true;
  }
  // This also undoes the DELETE, so the file keeps its last committed save. The marks are
  // untouched, and the next save() repeats the whole work.
  db_->exec("ROLLBACK");
  logf("store: saving to \"{}\" failed; the changes stay pending for the next save", path_);
  return false;
}

Store& Store::current() {
  auto& s = currentStore();
  if (!s) {
    const std::string& dir = Paths::dataDir();
    s = std::make_unique<Store>(dir.empty() ? std::string() : dir + "/store.sqlite");
  }
  return *s;
}

// The old store is destroyed here, so references obtained from current() end with it. After
// nullptr, the next current() opens the default store again.
void Store::setCurrent(std::unique_ptr<Store> store) { currentStore() = std::move(store); }

bool Store::hasCurrent() { return currentStore() != nullptr; }

}  // namespace vt
