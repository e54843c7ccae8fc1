/*
 * Keeps typed key-value pairs in memory and writes their changes to an SQLite table in batches.
 * attach loads the table into values_, which answers the reads; set and deleteKey change values_
 * at once and note the change in pending_, deleteAll raises wipe_, and save hands both to
 * writePending as one transaction. Before another database is attached, endScratch, save and shut
 * run in that order, so trial changes are dropped before save sees the rest and shut clears the
 * maps. When a file cannot be used, the store falls back to an in-memory database.
 */
#include "engine/store/Store.h"

#include <sqlite3.h>

#include <climits>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/SqliteFile.h"

namespace vx {
namespace {

// Bumped when the table layout changes; a file with another number is not ours to read.
constexpr int kSchemaVersion = 1;
// These numbers are stored in the kind column, so changing one would make entries already saved
// read as another kind.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

bool exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// On failure the connection's error stays what the prepare said (finalizing nothing keeps it).
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return nullptr;
  return st;
}

// What is wrong with the entries table's columns ("" when they are ours: key as the primary
// key, kind, value, and nothing else). Another layout would fail at the first save, or at every one.
std::string columnProblem(sqlite3* db) {
  sqlite3_stmt* st = prepare(db, "SELECT name, pk FROM pragma_table_info('entries') ORDER BY cid");
  if (!st) return std::string("cannot read the table layout: ") + sqlite3_errmsg(db);
  std::string seen;
  bool keyIsPrimary = false;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const std::string column = name ? name : "";
    if (column == "key") keyIsPrimary = sqlite3_column_int(st, 1) == 1;
    // Joined in table order, so one comparison catches a missing, added, renamed or reordered
    // column.
    seen += (seen.empty() ? "" : ", ") + column;
  }
  sqlite3_finalize(st);
  if (seen != "key, kind, value" || !keyIsPrimary)
    return "unexpected table layout (columns " + (seen.empty() ? std::string("none") : seen) +
           (keyIsPrimary || seen.empty() ? ")" : "; key is not the primary key)");
  return "";
}

// Runs a one-row query and hands the first column to `use`; false when the query fails.
template <class Use>
bool queryOne(sqlite3* db, const char* sql, Use use) {
  // The row is valid only until the finalize, so `use` must copy out what it needs.
  sqlite3_stmt* st = prepare(db, sql);
  if (!st) return false;
  const bool ok = sqlite3_step(st) == SQLITE_ROW;
  if (ok) use(st);
  sqlite3_finalize(st);
  return ok;
}

std::string columnBytes(sqlite3_stmt* st, int col) {
  // The length comes from SQLite, so zero bytes inside a value survive. NULL and an empty blob
  // give a null pointer, which becomes an empty string.
  const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
  return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

void bindText(sqlite3_stmt* st, int index, std::string_view text) {
  // nullptr destructor: the bytes outlive the statement step (SQLITE_STATIC).
  sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()), nullptr);
}

}  // namespace

void Store::StmtFinalize::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

// What beginScratch sets aside. The three belong together: restoring values without pending and
// wipe would make memory and the next save disagree.
struct Store::Snapshot {
  std::map<std::string, Value, std::less<>> values;
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool wipe = false;
};

Store::Store() { useMemory(); }

Store::~Store() {
  endScratch();
  save();
  shut();
}

std::filesystem::path Store::defaultPath() { return dataDir() / "store.sqlite"; }

bool Store::openFile(const std::filesystem::path& requested) {
  endScratch();
  save();
  shut();
  // Describes the last openFile only. useMemory leaves it alone, so the reason outlives the
  // fallback below.
  problem_.clear();
  std::filesystem::path file;
  std::string why;
  const auto result = sqlite::openReplacingDamaged(
      requested, [this](const std::string& location, std::string& reason) { return attach(location, reason); }, file,
      why, "store");
  if (result == Attached::Ok) {
    // Set only after attaching, because a failed first attempt runs shut, which clears path_.
    path_ = file;
    return true;
  }
  if (result == Attached::Newer) {
    problem_ = file.string() + " was written by a newer version of the game; it is left as it is "
               "and progress is kept in memory only";
    log::error("store: ", problem_, " (", why, ")");
    useMemory();
    return false;
  }
  problem_ = "cannot use " + file.string() + " (" + why + "); progress is kept in memory only";
  log::error("store: ", problem_);
  useMemory();
  return false;
}

void Store::useMemory() {
  endScratch();
  save();
  shut();
  std::string why;
  // If even this fails, db_ stays null: getters and setters still work on the maps, and save
  // reports that it has no database.
  if (attach(":memory:", why) != Attached::Ok) log::error("store: no in-memory database (", why, ")");
}

void Store::close() { useMemory(); }

void Store::shut() {
  // sqlite3_close refuses while statements are open, so these go before the connection.
  upsert_.reset();
  erase_.reset();
  db_.reset();
  values_.clear();
  pending_.clear();
  wipe_ = false;
  path_.clear();
}

// Expects a store that has been shut, as it adds to values_ without clearing it. Its failure paths
// run shut themselves, so the second attempt after a damaged file was moved aside starts empty.
Store::Attached Store::attach(const std::string& location, std::string& why) {
  if (const Attached opened = sqlite::openChecked(location, db_, why); opened != Attached::Ok) {
    shut();  // leave nothing half-attached
    return opened;
  }
  sqlite3* db = db_.get();
  auto fail = [&](const std::string& text) {
    const Attached kind = sqlite::failure(db, text, why);
    shut();
    return kind;
  };
  // The file opened and reads, but what it holds is not a store of ours.
  auto foreign = [&](std::string text) {
    why = std::move(text);
    shut();
    return Attached::Damaged;
  };

  int version = -1;
  int tables = -1;
  queryOne(db, "PRAGMA user_version", [&](sqlite3_stmt* st) { version = sqlite3_column_int(st, 0); });
  queryOne(db, "SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* st) { tables = sqlite3_column_int(st, 0); });
  // A database with nothing in it gets the table and the version number here; one that already has
  // tables is judged by its own number and is not given ours.
  if (tables == 0) {
    // One transaction, so a failure between the steps leaves no table without its number. The 1 in
    // the text must match kSchemaVersion.
    const bool made = exec(db,
        "BEGIN; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        " PRAGMA user_version = 1; COMMIT;");
    if (!made) return fail("cannot create the table");
    version = kSchemaVersion;
  }
  if (version > kSchemaVersion) {
    // A newer game reads it; an older one must not move it aside or write to it.
    why = "layout " + std::to_string(version) + ", this version reads layout " + std::to_string(kSchemaVersion);
    shut();
    return Attached::Newer;
  }
  // SQLite's default number is 0, so a database with tables whose program never set one ends here.
  if (version != kSchemaVersion) return foreign("not a store file (layout " + std::to_string(version) + ")");
  if (auto problem = columnProblem(db); !problem.empty()) return foreign(std::move(problem));

  Stmt rows{prepare(db, "SELECT key, kind, value FROM entries")};
  if (!rows) return fail("cannot read the entries");
  int rc2 = SQLITE_OK;
  while ((rc2 = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* st = rows.get();
    std::string key = columnBytes(st, 0);
    // Read before the value is fetched, because the type is not dependable after SQLite has
    // converted a column.
    const int type = sqlite3_column_type(st, 2);
    const sqlite3_int64 whole = sqlite3_column_int64(st, 2);
    // The kind says what the value should be and the column type what is stored; both must agree.
    // `continue` goes on to the next row, `break` falls through to the warning, where key is still
    // intact because it is moved only on success.
    switch (sqlite3_column_int(st, 1)) {
      case kInt:
        // A stored 3000000000 is skipped with a warning instead of wrapping to a negative int.
        if (type == SQLITE_INTEGER && whole >= INT_MIN && whole <= INT_MAX) {
          values_.insert_or_assign(std::move(key), static_cast<int>(whole));
          continue;
        }
        break;
      case kFloat:
        // SQLite keeps NaN as NULL.
        if (type == SQLITE_NULL || type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
          const float f = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(st, 2));
          values_.insert_or_assign(std::move(key), f);
          continue;
        }
        break;
      case kString:
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
          values_.insert_or_assign(std::move(key), columnBytes(st, 2));
          continue;
        }
        break;
      default: break;
    }
    log::warn("store: skipping unreadable entry '", key, "' in ", location);
  }
  if (rc2 != SQLITE_DONE) return fail("reading entries failed");

  upsert_.reset(prepare(db,
      "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"));
  if (!upsert_) return fail("cannot prepare statements");  // before the next prepare resets the error
  erase_.reset(prepare(db, "DELETE FROM entries WHERE key = ?1"));
  if (!erase_) return fail("cannot prepare statements");
  // SQLite can open a write-protected file read-only although read-write was asked for. That still
  // counts as Ok, so the saved values can be read.
  if (sqlite3_db_readonly(db, "main") == 1) log::warn("store: ", location, " is read-only; changes will not be saved");
  return Attached::Ok;
}

bool Store::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

template <class T>
std::optional<T> Store::get(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // No conversion between types: after setInt, getFloat on the same key returns its default.
  const T* v = std::get_if<T>(&it->second);
  return v ? std::optional<T>(*v) : std::nullopt;
}

int Store::getInt(std::string_view key, int def) const { return get<int>(key).value_or(def); }
float Store::getFloat(std::string_view key, float def) const { return get<float>(key).value_or(def); }
std::string Store::getString(std::string_view key, std::string def) const {
  auto v = get<std::string>(key);
  return v ? std::move(*v) : std::move(def);
}

void Store::set(std::string_view key, Value value) {
  // Copied here and moved on the next line, so the order matters. pending_ holds one change per
  // key: ten sets between two saves write one row.
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void Store::setInt(std::string_view key, int value) { set(key, value); }
void Store::setFloat(std::string_view key, float value) { set(key, value); }
void Store::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void Store::deleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // An empty optional stands for a deletion. It is noted even for a key not in values_; deleting a
  // row that does not exist is no error.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Store::deleteAll() {
  values_.clear();
  pending_.clear();
  // writePending wipes before it applies pending_, so keys set after deleteAll survive: deleteAll,
  // then setInt("a", 1), leaves one row.
  wipe_ = true;
}

void Store::beginScratch() {
  // A second call keeps the first snapshot, so a single endScratch returns to the state before the
  // first call.
  if (!scratch_) scratch_ = std::make_unique<Snapshot>(Snapshot{values_, pending_, wipe_});
}

void Store::endScratch() {
  if (!scratch_) return;
  values_ = std::move(scratch_->values);
  pending_ = std::move(scratch_->pending);
  wipe_ = scratch_->wipe;
  scratch_.reset();
}

bool Store::save() {
  // With groups_ above 0 or a scratch open, the save is put off: true then means nothing failed,
  // not that the changes are written. They stay in pending_.
  if (groups_ > 0 || scratch_ || !hasPendingChanges()) return true;
  if (!db_) {
    log::error("store: no database; ", pending_.size(), " changes not saved");
    return false;
  }
  if (!writePending()) {
    // The message is read before the ROLLBACK, which would replace it.
    log::error("store: saving ", path_.empty() ? std::string("(memory)") : path_.string(), " failed (",
               sqlite3_errmsg(db_.get()), "); nothing written, changes kept for the next save");
    // Autocommit is off only inside a transaction. When BEGIN itself failed, or SQLite has already
    // rolled back, there is nothing to undo.
    if (!sqlite3_get_autocommit(db_.get())) exec(db_.get(), "ROLLBACK");
    return false;
  }
  // Forgotten only once the COMMIT has succeeded.
  pending_.clear();
  wipe_ = false;
  return true;
}

bool Store::writePending() {
  sqlite3* db = db_.get();
  // IMMEDIATE takes the write lock now, so a conflict with another writer shows before any row is
  // touched.
  if (!exec(db, "BEGIN IMMEDIATE")) return false;
  if (wipe_ && !exec(db, "DELETE FROM entries")) return false;
  for (const auto& [key, change] : pending_) {
    sqlite3_stmt* st = change ? upsert_.get() : erase_.get();
    // The two statements are reused for each change; SQLite accepts new bindings only after a
    // reset.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    bindText(st, 1, key);
    if (change) {
      if (const int* i = std::get_if<int>(&*change)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int(st, 3, *i);
      } else if (const float* f = std::get_if<float>(&*change)) {
        sqlite3_bind_int(st, 2, kFloat);
        // A float widens to double exactly, so attach narrows it back to the same value.
        sqlite3_bind_double(st, 3, static_cast<double>(*f));
      } else {
        sqlite3_bind_int(st, 2, kString);
        bindText(st, 3, std::get<std::string>(*change));
      }
    }
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    // Reset straight after the step, so the statement is no longer active when COMMIT or ROLLBACK
    // runs.
    sqlite3_reset(st);
    if (!ok) return false;  // the caller rolls back
  }
  return exec(db, "COMMIT");
}

}  // namespace vx
