/*
 * Answers service requests at once from three SQLite tables. Requests pass through usable before
 * they touch a table; it calls userId, which finds or creates the user's row and caches its id, so
 * the code after it can bind userId_ directly. BoardRules decides whether a board exists and which
 * way it ranks before any SQL for it runs. Failures are returned as replies with isError set.
 */
#include "engine/service/LocalService.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/SqliteDb.h"

namespace vt {
namespace {

// "VTSV": marks a SQLite file as the local online service.
constexpr uint32_t kServiceApplicationId = 0x56545356;
// IF NOT EXISTS makes this harmless on a file that already has the tables. The keys carry rules
// the statements below depend on: one row per handle, per user and achievement, and per board and
// user.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS users(id INTEGER PRIMARY KEY, handle TEXT NOT NULL UNIQUE);"
    "CREATE TABLE IF NOT EXISTS achievements(user_id INTEGER NOT NULL, name TEXT NOT NULL, seq INTEGER NOT NULL,"
    " PRIMARY KEY(user_id, name));"
    "CREATE TABLE IF NOT EXISTS entries(board TEXT NOT NULL, user_id INTEGER NOT NULL, score INTEGER NOT NULL,"
    " seq INTEGER NOT NULL, PRIMARY KEY(board, user_id));";

// The other fields keep their defaults, so a failed leaderboard reply also has hasList false.
template <class R>
R failure(std::string why) {
  R r;
  r.isError = true;
  r.error = std::move(why);
  return r;
}

}  // namespace

// Tries the effective user's account entry, then USER, then a fixed name; an empty name counts as
// none.
std::string LocalService::osAccountName() {
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when there is no such user, so found is tested as well. pw_name
  // points into buf, and the returned string copies it before buf goes away.
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name && *found->pw_name)
    return found->pw_name;
  const char* user = std::getenv("USER");
  return user && *user ? user : "player";
}

LocalService::LocalService(const std::string& path, std::string handle, BoardRules rules)
    : path_(path), handle_(handle.empty() ? osAccountName() : std::move(handle)), rules_(std::move(rules)) {
  // Opened in the body because db_ is declared before path_: an initialiser for it would run
  // before path_ was built.
  db_ = SqliteDb::open(path_, kServiceApplicationId, kSchema, "online service");
}

// Defined here because deleting a SqliteDb needs the full type, which the header only declares.
LocalService::~LocalService() = default;

// On failure the whole reply is replaced by the error, so a caller can return it as it stands.
template <class R>
bool LocalService::usable(R& reply) {
  if (userId() != 0) return true;
  reply = failure<R>("the service data \"" + path_ + "\" is not usable");
  return false;
}

// 0 means the id is not known yet. The insert does nothing when the handle exists, so the select
// finds the row in both cases. If it finds none, userId_ stays 0 and the next request tries again.
int64_t LocalService::userId() {
  if (userId_ != 0 || !db_) return userId_;
  SqliteStatement add(db_->handle(), "INSERT OR IGNORE INTO users(handle) VALUES(?1)");
  add.bind(1, handle_).run();
  SqliteStatement find(db_->handle(), "SELECT id FROM users WHERE handle = ?1");
  find.bind(1, handle_);
  if (find.step()) userId_ = find.columnInt(0);
  return userId_;
}

ServiceReply LocalService::initialize(const std::string& appId) {
  if (appId.empty()) return failure<ServiceReply>("no application id");
  ServiceReply r;
  // The result can be ignored because r already carries any error.
  usable(r);
  return r;
}

UserReply LocalService::loggedInUser() {
  UserReply r;
  if (!usable(r)) return r;
  r.id = std::to_string(userId_);
  r.handle = handle_;
  return r;
}

ServiceReply LocalService::unlockAchievement(const std::string& name) {
  ServiceReply r;
  if (name.empty()) return failure<ServiceReply>("an achievement needs a name");
  if (!usable(r)) return r;
  // Unlocking twice succeeds and keeps the first row with its seq, so the unlock order does not
  // change. The new seq is one above the highest in the table, or 1 when the table is empty.
  SqliteStatement q(db_->handle(),
                    "INSERT OR IGNORE INTO achievements(user_id, name, seq)"
                    " VALUES(?1, ?2, (SELECT coalesce(max(seq), 0) + 1 FROM achievements))");
  if (!q.bind(1, userId_).bind(2, name).run()) return failure<ServiceReply>("cannot record the achievement");
  return r;
}

AchievementsReply LocalService::achievementProgress() {
  AchievementsReply r;
  if (!usable(r)) return r;
  SqliteStatement q(db_->handle(), "SELECT name FROM achievements WHERE user_id = ?1 ORDER BY seq");
  q.bind(1, userId_);
  while (q.step()) r.unlocked.push_back(q.columnText(0));
  return r;
}

LeaderboardReply LocalService::entries(const std::string& board, int count, LeaderboardStart start) {
  LeaderboardReply r;
  auto order = rules_.order(board);
  if (!order) return failure<LeaderboardReply>("no leaderboard named \"" + board + "\"");
  if (count < 1) return failure<LeaderboardReply>("a leaderboard request needs a count of at least 1");
  if (!usable(r)) return r;
  count = std::min(count, kMaxEntries);
  // Ties go to whoever reached the score first.
  SqliteStatement q(db_->handle(), *order == BoardOrder::Higher
                                       ? "SELECT e.user_id, u.handle, e.score FROM entries e JOIN users u ON u.id = e.user_id"
                                         " WHERE e.board = ?1 ORDER BY e.score DESC, e.seq"
                                       : "SELECT e.user_id, u.handle, e.score FROM entries e JOIN users u ON u.id = e.user_id"
                                         " WHERE e.board = ?1 ORDER BY e.score ASC, e.seq");
  q.bind(1, board);
  // The whole board is read because ranks come from row positions and centring needs the user's
  // own position.
  std::vector<LeaderboardEntry> all;
  long own = -1;
  while (q.step()) {
    LeaderboardEntry e;
    e.rank = static_cast<int>(all.size()) + 1;
    e.userId = std::to_string(q.columnInt(0));
    e.handle = q.columnText(1);
    e.score = q.columnInt(2);
    if (q.columnInt(0) == userId_) own = static_cast<long>(all.size());
    all.push_back(std::move(e));
  }
  long first = 0;
  if (start == LeaderboardStart::CentredOnUser) {
    if (own < 0) return r;  // no list: the user has no entry
    long total = static_cast<long>(all.size());
    // With count 5, 20 entries and the user at index 7, first is 5, giving ranks 6 to 10. At index
    // 19 it is held at 15, giving ranks 16 to 20. The inner max keeps the upper bound from going
    // negative on a board shorter than count. An even count shows one more entry below the user
    // than above.
    first = std::clamp(own - (count - 1) / 2, 0L, std::max(0L, total - count));
  }
  // An empty board read from the top still counts as a list, with no entries in it.
  r.hasList = true;
  long last = std::min<long>(static_cast<long>(all.size()), first + count);
  for (long i = first; i < last; ++i) r.entries.push_back(std::move(all[static_cast<size_t>(i)]));
  return r;
}

WriteReply LocalService::writeEntry(const std::string& board, int64_t score) {
  WriteReply r;
  auto order = rules_.order(board);
  if (!order) return failure<WriteReply>("no leaderboard named \"" + board + "\"");
  if (!usable(r)) return r;
  // One statement both adds a first score and replaces a worse one. On a Higher board holding 500,
  // offers of 450 or 500 change nothing, while 510 replaces score and seq. An equal score
  // therefore keeps its earlier place among ties.
  SqliteStatement q(db_->handle(),
                    *order == BoardOrder::Higher
                        ? "INSERT INTO entries(board, user_id, score, seq)"
                          " VALUES(?1, ?2, ?3, (SELECT coalesce(max(seq), 0) + 1 FROM entries))"
                          " ON CONFLICT(board, user_id) DO UPDATE SET score = excluded.score, seq = excluded.seq"
                          " WHERE excluded.score > entries.score"
                        : "INSERT INTO entries(board, user_id, score, seq)"
                          " VALUES(?1, ?2, ?3, (SELECT coalesce(max(seq), 0) + 1 FROM entries))"
                          " ON CONFLICT(board, user_id) DO UPDATE SET score = excluded.score, seq = excluded.seq"
                          " WHERE excluded.score < entries.score");
  if (!q.bind(1, board).bind(2, userId_).bind(3, score).run()) return failure<WriteReply>("cannot write the entry");
  // A score that is no better is not an error, so the number of changed rows tells the two
  // outcomes apart. It has to be read before another statement changes it.
  r.updated = db_->changes() > 0;
  return r;
}

}  // namespace vt
