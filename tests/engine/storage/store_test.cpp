/*
 * Exercises the SQLite-backed key-value store and the static Prefs calls that work on whichever
 * store is current. Writes change memory at once and reach the file only on save, so many tests
 * close a store and open a second one on the same path to see what was really kept. Others prepare
 * or inspect the file with raw SQL, to show how the store treats content it did not write itself.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Store.h"
#include "tests/support/World.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    Log::setEcho(false);
    Log::clear();
    // A directory per test name, emptied first, keeps files from other tests or earlier runs out
    // of the counts made by filesIn.
    dir = test::outputPath("store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir + "/store.sqlite";
  }
  std::vector<std::string> filesIn() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
  }
  // Runs raw statements on the file, creating it if absent. A failed ASSERT returns from this
  // helper only; the calling test carries on.
  void sql(const std::string& text) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  std::string dir, file;
};

TEST_F(StoreTest, ValuesKeepTheirKindAndMissingKeysReadEmpty) {
  Store s(file);
  EXPECT_FALSE(s.has("a"));
  EXPECT_EQ(s.getString("a"), "");
  EXPECT_EQ(s.getInt("a"), 0);
  EXPECT_EQ(s.getFloat("a"), 0.0f);
  EXPECT_EQ(s.kind("a"), StoreKind::None);

  s.setString("a", "True");
  // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit in an
  // int before the minus sign is applied.
  s.setInt("n", -2147483647 - 1);
  s.setFloat("t", 12.75f);
  EXPECT_TRUE(s.has("a"));
  EXPECT_EQ(s.kind("a"), StoreKind::Text);
  EXPECT_EQ(s.getInt("n"), -2147483647 - 1);
  EXPECT_EQ(s.getFloat("t"), 12.75f);
  // A later write of another kind replaces the value and its kind.
  s.setInt("a", 1);
  EXPECT_EQ(s.kind("a"), StoreKind::Int);
  EXPECT_EQ(s.getString("a"), "");
}

TEST_F(StoreTest, WrongKindReadsGiveTheRequestedKindsEmptyValue) {
  Store s(file);
  s.setString("text", "42");
  s.setInt("int", 42);
  s.setFloat("float", 42.5f);
  struct Case {
    const char* key;
    std::string text;
    int32_t i;
    float f;
  };
  // Reads do not convert between kinds: the text "42" gives 0 as an integer, and the integer 42
  // gives an empty string.
  for (const Case& c : {Case{"text", "42", 0, 0.0f}, Case{"int", "", 42, 0.0f}, Case{"float", "", 0, 42.5f}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(s.getString(c.key), c.text);
    EXPECT_EQ(s.getInt(c.key), c.i);
    EXPECT_EQ(s.getFloat(c.key), c.f);
  }
}

TEST_F(StoreTest, SaveThenReopenKeepsEveryValueAndUnsavedWritesStayInMemory) {
  {
    Store s(file);
    // The quotes, semicolon and SQL words must come back unchanged as plain data.
    s.setString("name", "pilot_7 \"quoted\" ' ; DROP TABLE kv; --");
    s.setInt("numRuns", 2);
    s.setFloat("best", 0.1f);
    s.setFloat("nan", std::nanf(""));
    ASSERT_TRUE(s.save());
    EXPECT_FALSE(s.hasPendingWrites());
    s.setInt("numRuns", 3);  // never saved
  }
  Store s(file);
  EXPECT_EQ(s.getString("name"), "pilot_7 \"quoted\" ' ; DROP TABLE kv; --");
  EXPECT_EQ(s.getInt("numRuns"), 2);
  EXPECT_EQ(s.getFloat("best"), 0.1f);
  EXPECT_TRUE(std::isnan(s.getFloat("nan")));
  EXPECT_EQ(s.size(), 4u);
}

TEST_F(StoreTest, DeleteAllReachesTheFileAtTheNextSave) {
  {
    Store s(file);
    s.setInt("a", 1);
    s.setInt("b", 2);
    ASSERT_TRUE(s.save());
    // The deletion and the write of c go out in one save. The reopened store must lack a and b but
    // hold c, so the order of the two calls has to be kept.
    s.deleteAll();
    s.setInt("c", 3);
    EXPECT_FALSE(s.has("a"));
    ASSERT_TRUE(s.save());
  }
  Store s(file);
  EXPECT_FALSE(s.has("a"));
  EXPECT_FALSE(s.has("b"));
  EXPECT_EQ(s.getInt("c"), 3);
}

TEST_F(StoreTest, DamagedOrForeignFileIsSetAsideAndPlayGoesOnEmpty) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  std::vector<Case> cases{
      {"garbage", [&] { std::ofstream(file) << std::string(5000, 'x'); }},
      {"foreign database", [&] { sql("CREATE TABLE other(x); INSERT INTO other VALUES(1);"); }},
      {"truncated store",
       [&] {
         {
           Store s(file);
           // 500 values of 100 characters take at least 50,000 bytes, so the cut to 3000 bytes
           // below removes most of the data. The inner scope closes the store before the file is
           // resized.
           for (int i = 0; i < 500; ++i) s.setString("key" + std::to_string(i), std::string(100, 'v'));
           s.save();
         }
         fs::resize_file(file, 3000);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts in an empty directory, otherwise the set-aside file of the previous case
    // would spoil the count of one below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Log::clear();
    c.make();
    Store s(file);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(Log::findSince(0, "moved aside") >= 0);
    s.setInt("after", 1);
    EXPECT_TRUE(s.save());
    auto names = filesIn();
    // SQLite may leave a write-ahead log beside the database. A name containing "-wal" is skipped
    // so that a database and its log count as one set-aside file.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind("store.sqlite.damaged-", 0) == 0 && n.find("-wal") == std::string::npos; }),
              1);
    EXPECT_EQ(Store(file).getInt("after"), 1);
  }
}

TEST_F(StoreTest, MalformedRowsAreLoggedIgnoredAndKept) {
  {
    Store s(file);
    s.setInt("ok", 1);
    ASSERT_TRUE(s.save());
  }
  // The second column is the kind: 1 text, 2 integer, 3 float. The rows are an integer above
  // 2147483647, an unknown kind 7, a number stored as text kind, and a number too large for a
  // float.
  sql("INSERT INTO kv VALUES('big', 2, 9999999999); INSERT INTO kv VALUES('odd', 7, 'x');"
      "INSERT INTO kv VALUES('notText', 1, 5); INSERT INTO kv VALUES('huge', 3, 1e300);");
  {
    Store s(file);
    EXPECT_EQ(s.getInt("ok"), 1);
    EXPECT_FALSE(s.has("big"));
    EXPECT_FALSE(s.has("odd"));
    EXPECT_FALSE(s.has("notText"));
    EXPECT_FALSE(s.has("huge"));  // not read back as infinity
    EXPECT_TRUE(Log::findSince(0, "key \"big\" holds an integer outside 32 bits") >= 0);
    EXPECT_TRUE(Log::findSince(0, "key \"odd\" has an unknown kind") >= 0);
    EXPECT_TRUE(Log::findSince(0, "key \"huge\" holds a number outside float's range") >= 0);
    s.setInt("ok", 2);
    ASSERT_TRUE(s.save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // The saved "ok" plus the four malformed rows: saving after a load must not drop rows the store
  // refused to read.
  EXPECT_EQ(sqlite3_column_int(st, 0), 5);  // nothing lost
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(StoreTest, PrefsWorkOnTheCurrentStore) {
  Store::setCurrent(std::make_unique<Store>(file));
  Prefs::setString("music", "no");
  Prefs::setInt("numRuns", 1);
  EXPECT_TRUE(Prefs::hasKey("music"));
  EXPECT_EQ(Prefs::getInt("numRuns"), 1);
  EXPECT_TRUE(Prefs::save());
  Prefs::deleteAll();
  EXPECT_FALSE(Prefs::hasKey("music"));
  // Drops the current store without saving the deletion, so the file still holds the value from
  // the earlier save. It also leaves no current store behind for later tests.
  Store::setCurrent(nullptr);
  EXPECT_EQ(Store(file).getString("music"), "no");
}

}  // namespace
}  // namespace vt
