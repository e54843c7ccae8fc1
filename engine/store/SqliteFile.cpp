/*
 * Opens SQLite files and sorts failures into damage, where the file may be replaced, and trouble
 * that leaves it alone. openReplacingDamaged drives this: it runs the caller's attach, and on
 * Damaged calls moveAside and attaches once more. failure sorts by the connection's last error, so
 * it must run before another SQLite call or a close loses that error.
 */
#include "engine/store/SqliteFile.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/Log.h"

namespace vx::sqlite {

void DbClose::operator()(sqlite3* db) const { sqlite3_close(db); }

Attached failure(sqlite3* db, const std::string& text, std::string& why) {
  // The low byte of an extended code is the primary one: 267 (a corrupt virtual table) & 0xff is
  // 11, SQLITE_CORRUPT. Without a handle the result is Unavailable.
  const int code = db ? (sqlite3_extended_errcode(db) & 0xff) : SQLITE_CANTOPEN;
  why = db ? text + ": " + sqlite3_errmsg(db) : text;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Attached::Damaged : Attached::Unavailable;
}

Attached openChecked(const std::string& location, Db& db, std::string& why) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db.reset(raw);  // a failed open still hands back a handle to close
  auto fail = [&](const std::string& text) {
    // The error is read from the handle before the reset closes it.
    const Attached kind = failure(db.get(), text, why);
    db.reset();
    return kind;
  };
  if (rc != SQLITE_OK) return fail("open failed");
  // Waits up to 250 ms for another connection's lock; after that the call fails as busy, which
  // counts as Unavailable.
  sqlite3_busy_timeout(db.get(), 250);

  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
    return fail("not a readable database");
  std::string check;
  // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first
  // one is enough for the message.
  const bool row = sqlite3_step(st) == SQLITE_ROW;
  if (row) {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
    if (p) check.assign(p, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
  }
  sqlite3_finalize(st);
  if (!row) return fail("not a readable database");
  if (check != "ok") {
    // The file reads, but what it holds is not sound.
    why = "integrity check: " + check;
    db.reset();
    return Attached::Damaged;
  }
  return Attached::Ok;
}

bool moveAside(const std::filesystem::path& file, const std::string& why, std::string_view owner) {
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = file.string() + ".damaged-" + std::to_string(now);
  std::error_code ec;
  // A second damaged file within the same second gets a suffix: ".damaged-1000", then
  // ".damaged-1000-1".
  for (int n = 1; std::filesystem::exists(aside, ec); ++n)
    aside = file.string() + ".damaged-" + std::to_string(now) + "-" + std::to_string(n);
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log::error(owner, ": ", file.string(), " is damaged (", why, ") and cannot be moved aside (", ec.message(), ")");
    return false;
  }
  // A leftover journal would otherwise be replayed into the fresh file.
  for (const char* side : {"-journal", "-wal", "-shm"}) {
    // The side files take the new name plus their own suffix, so they still belong to the moved
    // database.
    const std::string from = file.string() + side;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, aside + side, ec);
  }
  log::warn(owner, ": ", file.string(), " was damaged (", why, "); moved it to ", aside, " and starting empty");
  return true;
}

Attached openReplacingDamaged(const std::filesystem::path& requested, const AttachFn& attach,
                              std::filesystem::path& file, std::string& why, std::string_view owner) {
  std::error_code ec;
  file = std::filesystem::absolute(requested, ec);
  if (!ec && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    why = ec.message();
    return Attached::Unavailable;
  }
  const Attached first = attach(file.string(), why);
  // Only a regular file is moved aside; a folder or device at that path stays where it is.
  if (first != Attached::Damaged || !std::filesystem::is_regular_file(file, ec)) return first;
  moveAside(file, why, owner);
  // If the file could not be moved this fails the same way.
  return attach(file.string(), why);
}

}  // namespace vx::sqlite
