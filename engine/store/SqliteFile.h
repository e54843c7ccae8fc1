#pragma once
// What the game's SQLite files (the store, the local game-services profile) share: opening a
// file with the full integrity check, telling a damaged file from one that cannot be used now,
// and moving a damaged file aside so a fresh one can take its place.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace vx::sqlite {

struct DbClose {
  void operator()(sqlite3* db) const;
};
using Db = std::unique_ptr<sqlite3, DbClose>;

// Ok; Damaged (not a sound file of ours: replace it); Unavailable (locked, unreadable, a disk
// error: leave it as it is); Newer (written by a newer version of the game: leave it).
enum class Attached { Ok, Damaged, Unavailable, Newer };

// Opens `location` read-write (created when missing) and runs the full integrity check. On
// failure `db` is reset and `why` says what went wrong.
Attached openChecked(const std::string& location, Db& db, std::string& why);
// How the connection's last error counts: a corrupt file or one that is no database is
// Damaged, anything else Unavailable. `why` becomes `text` plus SQLite's message.
Attached failure(sqlite3* db, const std::string& text, std::string& why);

// Renames a damaged file (and its journal) to "<name>.damaged-<unix time>" and logs it under
// `owner` ("store", "services"). False when it could not be moved.
bool moveAside(const std::filesystem::path& file, const std::string& why, std::string_view owner);

// Makes `requested` absolute (never mistaken for ":memory:"), creates its folders and runs
// `attach` on it; when that finds the file Damaged, moves the file aside and runs it once more
// on a clean slate. Returns what the last attach said; `file` is the absolute path.
using AttachFn = std::function<Attached(const std::string& location, std::string& why)>;
Attached openReplacingDamaged(const std::filesystem::path& requested, const AttachFn& attach,
                              std::filesystem::path& file, std::string& why, std::string_view owner);

}  // namespace vx::sqlite
