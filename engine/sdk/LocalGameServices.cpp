/*
 * Stores the local profile, scores and achievement progress in SQLite and answers from it
 * synchronously, so callbacks run before the call that takes them returns. attach() is the one way
 * to a usable database: it opens the location, creates or checks the tables and prepares the
 * statements in sql_. sql_ is set only after all of that succeeded, so the other methods test it,
 * or localPlayer(), which is empty without it. Reporting needs signIn() first, while the reading
 * methods work without it. Changing the database ends the sign-in.
 */
#include "engine/sdk/LocalGameServices.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/sdk/RandomId.h"
#include "engine/store/DataDir.h"

namespace vx::sdk {
namespace {

// Must change together with the user_version set in kSchema; otherwise a file made by this code
// would fail the layout check in attach() the next time it is opened.
constexpr int kSchemaVersion = 1;

// All in one transaction, so an interrupted creation leaves no tables and the next attach() starts
// over. The CHECK on slot allows a single local profile, and the key of scores allows one row per
// player and board. An unlocked_ms of 0 means not yet unlocked.
constexpr const char* kSchema =
    "BEGIN;"
    "CREATE TABLE players (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL);"
    "CREATE TABLE local_profile (slot INTEGER PRIMARY KEY CHECK (slot = 1), player_id TEXT NOT NULL);"
    "CREATE TABLE boards (id TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL);"
    "CREATE TABLE scores (board TEXT NOT NULL, player_id TEXT NOT NULL, score INTEGER NOT NULL,"
    " time_ms INTEGER NOT NULL, PRIMARY KEY (board, player_id));"
    "CREATE INDEX scores_by_rank ON scores (board, score DESC, time_ms);"
    "CREATE TABLE achievements (id TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL);"
    "CREATE TABLE progress (achievement TEXT NOT NULL, player_id TEXT NOT NULL, percent REAL NOT NULL,"
    " unlocked_ms INTEGER NOT NULL, PRIMARY KEY (achievement, player_id));"
    "PRAGMA user_version = 1;"
    "COMMIT;";

int64_t systemNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Copies the column, because SQLite's pointer does not outlive the next step or reset. A NULL
// column gives an empty string.
std::string text(sqlite3_stmt* st, int col) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

// One prepared statement; bind() takes its parameters in order, always bound, never spliced in.
class Query {
 public:
  // A failed prepare is not reported here but leaves st_ null; Statements::ok() looks for that
  // after all statements are prepared.
  Query(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
  }
  // Has to run before the connection closes, hence the order of resets in attach() and the
  // destructor. A null statement is fine to finalize.
  ~Query() { sqlite3_finalize(st_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  bool ok() const { return st_ != nullptr; }

  template <class... Args>
  sqlite3_stmt* bind(const Args&... args) {
    // The reset comes first because SQLite refuses to bind to a statement that is still being
    // stepped. The arguments are then bound from left to right, the first to ?1. The statement
    // stays owned by this Query; the caller steps it and resets it when done.
    if (!st_) return nullptr;
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    int i = 0;
    (bindOne(++i, args), ...);
    return st_;
  }
  // Runs a statement that returns no rows.
  template <class... Args>
  bool run(const Args&... args) {
    if (!st_) return false;
    // An upsert whose WHERE rejects the new row also ends in SQLITE_DONE, so true means that the
    // statement ran, not that a row changed.
    const bool done = sqlite3_step(bind(args...)) == SQLITE_DONE;
    sqlite3_reset(st_);
    return done;
  }
  const char* error() const { return sqlite3_errmsg(db_); }

 private:
  void bindOne(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string, as in
    // achievements(), may be gone by the time the statement is stepped.
    sqlite3_bind_text(st_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  // A plain int would be ambiguous between this overload and the double one, so callers pass an
  // int64_t.
  void bindOne(int i, int64_t v) { sqlite3_bind_int64(st_, i, v); }
  void bindOne(int i, double v) { sqlite3_bind_double(st_, i, v); }

  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

}  // namespace

// The statements of one connection, prepared once per attach(). Preparing them also checks the
// file, since a missing table or column makes its statement fail.
class LocalGameServices::Statements {
 public:
  // Declaring a known id again only updates its title. postProgress ignores a percent that is not
  // higher and keeps the first unlock date. top and mine must rank by the same rule (higher score,
  // then earlier time, then smaller player id), or topScores() and playerEntry() would disagree
  // about a player's position.
  explicit Statements(sqlite3* db)
      : addBoard(db, "INSERT INTO boards (id, title) VALUES (?1, ?2) ON CONFLICT (id) DO UPDATE SET title = excluded.title"),
        addAchievement(db, "INSERT INTO achievements (id, title) VALUES (?1, ?2)"
                           " ON CONFLICT (id) DO UPDATE SET title = excluded.title"),
        boardTitle(db, "SELECT title FROM boards WHERE id = ?1"),
        hasAchievement(db, "SELECT 1 FROM achievements WHERE id = ?1"),
        profile(db, "SELECT p.id, p.name FROM local_profile l JOIN players p ON p.id = l.player_id"),
        addPlayer(db, "INSERT INTO players (id, name) VALUES (?1, ?2)"),
        setProfile(db, "INSERT INTO local_profile (slot, player_id) VALUES (1, ?1)"
                       " ON CONFLICT (slot) DO UPDATE SET player_id = excluded.player_id"),
        // The better score stays, with the date it was set.
        postScore(db, "INSERT INTO scores (board, player_id, score, time_ms) VALUES (?1, ?2, ?3, ?4)"
                      " ON CONFLICT (board, player_id) DO UPDATE SET score = excluded.score, time_ms = excluded.time_ms"
                      " WHERE excluded.score > scores.score"),
        postProgress(db, "INSERT INTO progress (achievement, player_id, percent, unlocked_ms) VALUES (?1, ?2, ?3, ?4)"
                         " ON CONFLICT (achievement, player_id) DO UPDATE SET percent = excluded.percent,"
                         " unlocked_ms = CASE WHEN progress.unlocked_ms = 0 THEN excluded.unlocked_ms"
                         " ELSE progress.unlocked_ms END WHERE excluded.percent > progress.percent"),
        top(db, "SELECT s.player_id, p.name, s.score, s.time_ms FROM scores s JOIN players p ON p.id = s.player_id"
                " WHERE s.board = ?1 ORDER BY s.score DESC, s.time_ms, s.player_id LIMIT ?2"),
        mine(db, "SELECT s.score, s.time_ms, (SELECT count(*) FROM scores o WHERE o.board = s.board AND"
                 " (o.score > s.score OR (o.score = s.score AND (o.time_ms < s.time_ms OR"
                 " (o.time_ms = s.time_ms AND o.player_id < s.player_id))))) FROM scores s"
                 " WHERE s.board = ?1 AND s.player_id = ?2"),
        progress(db, "SELECT a.id, a.title, coalesce(g.percent, 0), coalesce(g.unlocked_ms, 0) FROM achievements a"
                     " LEFT JOIN progress g ON g.achievement = a.id AND g.player_id = ?1 ORDER BY a.id") {}

  bool ok() const {
    // A new statement has to be added to this list too, or a failed prepare would go unnoticed by
    // attach().
    for (const Query* q : {&addBoard, &addAchievement, &boardTitle, &hasAchievement, &profile, &addPlayer, &setProfile,
                           &postScore, &postProgress, &top, &mine, &progress})
      if (!q->ok()) return false;
    return true;
  }

  Query addBoard, addAchievement, boardTitle, hasAchievement, profile, addPlayer, setProfile, postScore, postProgress,
      top, mine, progress;
};

LocalGameServices::LocalGameServices() : clock_(systemNowMs) { useMemory(); }

// Defined here because Statements is complete only in this file. The statements go before the
// connection they were prepared on.
LocalGameServices::~LocalGameServices() {
  sql_.reset();
  db_.reset();
}

std::filesystem::path LocalGameServices::defaultPath() { return dataDir() / "services.sqlite"; }

void LocalGameServices::useMemory() {
  std::string why;
  // An empty path tells callers of path() that nothing is kept on disk.
  path_.clear();
  if (attach(":memory:", why) != sqlite::Attached::Ok) log::error("services: no in-memory database (", why, ")");
}

// Nothing is copied from the database used before. Boards and achievements declared earlier must
// be declared again unless the file already holds them, and the player has to sign in again.
bool LocalGameServices::openFile(const std::filesystem::path& requested) {
  std::filesystem::path file;
  std::string why;
  const auto result = sqlite::openReplacingDamaged(
      requested, [this](const std::string& location, std::string& reason) { return attach(location, reason); }, file,
      why, "services");
  if (result == sqlite::Attached::Ok) {
    // The path handed back by the opening step is kept, not the requested one.
    path_ = file;
    return true;
  }
  log::error("services: cannot use ", file.string(), " (", why, "); the profile and boards are kept in memory only");
  useMemory();
  return false;
}

sqlite::Attached LocalGameServices::attach(const std::string& location, std::string& why) {
  // The old statements belong to the connection that is about to be replaced, so they go first.
  sql_.reset();
  signedIn_ = false;
  if (const auto opened = sqlite::openChecked(location, db_, why); opened != sqlite::Attached::Ok) return opened;
  sqlite3* db = db_.get();
  auto fail = [&](const std::string& what) {
    // The reason is read from the connection, so this comes before db_ is reset.
    const auto kind = sqlite::failure(db, what, why);
    sql_.reset();
    db_.reset();
    return kind;
  };
  // One-number queries of the file's layout; -1 when they fail.
  auto number = [&](const char* sql) {
    Query q(db, sql);
    sqlite3_stmt* st = q.bind();
    return q.ok() && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
  };
  // A failed count gives -1, not 0, so a file that cannot be read is not taken for an empty one
  // and given new tables.
  const int tables = number("SELECT count(*) FROM sqlite_master");
  int version = number("PRAGMA user_version");
  if (tables == 0) {
    if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot create the tables");
    version = kSchemaVersion;
  }
  // Kept apart from Damaged, so a file with a later layout is not treated as one to move aside.
  if (version > kSchemaVersion) {
    why = "layout " + std::to_string(version) + ", this version reads layout " + std::to_string(kSchemaVersion);
    db_.reset();
    return sqlite::Attached::Newer;
  }
  // SQLite's default user_version is 0, so a database with tables from some other program normally
  // ends up here.
  if (version != kSchemaVersion) {
    why = "not a services file (layout " + std::to_string(version) + ")";
    db_.reset();
    return sqlite::Attached::Damaged;
  }
  // Scores must reach the file without a sync per post.
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", nullptr, nullptr, nullptr);
  sql_ = std::make_unique<Statements>(db);
  if (!sql_->ok()) {
    // Tables of another shape: not a file of ours.
    why = std::string("unexpected tables: ") + sqlite3_errmsg(db);
    sql_.reset();
    db_.reset();
    return sqlite::Attached::Damaged;
  }
  return sqlite::Attached::Ok;
}

void LocalGameServices::declareBoard(const std::string& id, const std::string& title) {
  if (sql_ && !sql_->addBoard.run(id, title)) log::warn("services: cannot declare board ", id, ": ", sql_->addBoard.error());
}

void LocalGameServices::declareAchievement(const std::string& id, const std::string& title) {
  if (sql_ && !sql_->addAchievement.run(id, title))
    log::warn("services: cannot declare achievement ", id, ": ", sql_->addAchievement.error());
}

// An empty title also stands for an undeclared board, and reportScore() relies on that, so a board
// needs a non-empty title to accept scores.
std::string LocalGameServices::boardTitle(const std::string& id) const {
  if (!sql_) return {};
  sqlite3_stmt* st = sql_->boardTitle.bind(id);
  std::string title = sqlite3_step(st) == SQLITE_ROW ? text(st, 0) : std::string();
  sqlite3_reset(st);
  return title;
}

// Tells whether a profile exists, not whether the player is signed in: after signOut() it still
// returns the player.
std::optional<ServicePlayer> LocalGameServices::localPlayer() const {
  if (!sql_) return std::nullopt;
  sqlite3_stmt* st = sql_->profile.bind();
  std::optional<ServicePlayer> player;
  if (sqlite3_step(st) == SQLITE_ROW) player = ServicePlayer{text(st, 0), text(st, 1)};
  sqlite3_reset(st);
  return player;
}

// The first sign-in creates the profile with a random id and the current profile name; later ones
// find it through localPlayer() and keep both.
void LocalGameServices::signIn(const std::function<void(bool ok)>& done) {
  bool ok = localPlayer().has_value();
  if (!ok && sql_) {
    const std::string id = randomHexId();
    // The player row comes first, so the profile never points to a player that does not exist.
    ok = sql_->addPlayer.run(id, profileName_) && sql_->setProfile.run(id);
    if (!ok) log::warn("services: cannot make the local profile: ", sql_->addPlayer.error());
  }
  signedIn_ = ok;
  if (done) done(ok);
}

void LocalGameServices::reportScore(const std::string& board, int64_t score, const Answer& done) {
  auto answer = [&](bool ok, const std::string& message) {
    if (done) done(ok, message);
  };
  const auto player = localPlayer();
  // A player is only found when sql_ is set, so the lines below use sql_ without testing it.
  if (!signedIn_ || !player) return answer(false, "not signed in");
  if (boardTitle(board).empty()) return answer(false, "unknown leaderboard " + board);
  // Only a higher score replaces the stored one. Posting 70 after 90 still answers true, but
  // leaves the 90 and its date; an equal score keeps the earlier date as well.
  if (!sql_->postScore.run(board, player->id, score, clock_())) return answer(false, sql_->postScore.error());
  answer(true, "");
}

void LocalGameServices::reportProgress(const std::string& achievement, double percent, const Answer& done) {
  auto answer = [&](bool ok, const std::string& message) {
    if (done) done(ok, message);
  };
  const auto player = localPlayer();
  if (!signedIn_ || !player) return answer(false, "not signed in");
  sqlite3_stmt* st = sql_->hasAchievement.bind(achievement);
  const bool known = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_reset(st);
  if (!known) return answer(false, "unknown achievement " + achievement);
  // Limits the value to 0 to 100: -5 becomes 0 and 130 becomes 100.
  const double clamped = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  // Only a full 100 carries a date; 99.5 is stored with 0 and stays locked. As with scores, a
  // lower percent sent later is accepted but changes nothing.
  const int64_t unlocked = clamped >= 100 ? clock_() : 0;
  if (!sql_->postProgress.run(achievement, player->id, clamped, unlocked))
    return answer(false, sql_->postProgress.error());
  answer(true, "");
}

std::vector<BoardEntry> LocalGameServices::topScores(const std::string& board, int count) const {
  std::vector<BoardEntry> entries;
  // A negative LIMIT means no limit in SQLite, so such counts must not reach the query.
  if (!sql_ || count <= 0) return entries;
  sqlite3_stmt* st = sql_->top.bind(board, int64_t{count});
  // The position is the number of entries so far plus one, so players with equal scores still get
  // different positions.
  while (sqlite3_step(st) == SQLITE_ROW)
    entries.push_back({static_cast<int>(entries.size()) + 1, {text(st, 0), text(st, 1)}, sqlite3_column_int64(st, 2),
                       sqlite3_column_int64(st, 3)});
  sqlite3_reset(st);
  return entries;
}

std::optional<BoardEntry> LocalGameServices::playerEntry(const std::string& board) const {
  const auto player = localPlayer();
  if (!player) return std::nullopt;
  sqlite3_stmt* st = sql_->mine.bind(board, player->id);
  std::optional<BoardEntry> entry;
  // Column 2 counts the rows ranked ahead of the player. With scores 90, 70 and 70, the later 70
  // has two ahead of it and gets position 3.
  if (sqlite3_step(st) == SQLITE_ROW)
    entry = BoardEntry{sqlite3_column_int(st, 2) + 1, *player, sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1)};
  sqlite3_reset(st);
  return entry;
}

std::vector<AchievementState> LocalGameServices::achievements() const {
  std::vector<AchievementState> list;
  if (!sql_) return list;
  const auto player = localPlayer();
  // Each declared achievement is listed, in id order; one without a progress row for this player
  // comes back with percent 0 and date 0.
  sqlite3_stmt* st = sql_->progress.bind(player ? player->id : std::string());
  while (sqlite3_step(st) == SQLITE_ROW)
    list.push_back({text(st, 0), text(st, 1), sqlite3_column_double(st, 2), sqlite3_column_int64(st, 3)});
  sqlite3_reset(st);
  return list;
}

}  // namespace vx::sdk
