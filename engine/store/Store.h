#pragma once
// The persistent typed key-value store: progress, scores and settings that survive restarts.
// Reads and writes are in memory; save() flushes every pending change to SQLite in one
// transaction, so the file always holds either the old or the new state, never half of it.
// Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace vx {

class Store {
 public:
  Store();  // starts as an empty in-memory store
  ~Store();  // saves
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Saves the current backend, then loads this SQLite file (folders are created). A damaged file
  // is moved aside to "<name>.damaged-<unix time>" and the store starts empty. Returns false when
  // the file cannot be used at all; the store then runs in memory.
  bool openFile(const std::filesystem::path& path);
  // Saves the current backend and starts an empty store that never touches the disk (tests).
  void useMemory();
  // Saves and lets go of the file; afterwards the store is an empty in-memory one.
  void close();
  // $XDG_DATA_HOME/varnox2d/store.sqlite, or wherever dataDir() points.
  static std::filesystem::path defaultPath();
  // The file in use; empty when in memory.
  const std::filesystem::path& path() const { return path_; }

  bool hasKey(std::string_view key) const;
  // A missing key, or one stored with another type, gives the default.
  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string def = "") const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the pending changes in one transaction. On failure nothing is written, the changes
  // stay pending for the next try, the reason is logged and the result is false.
  bool save();
  bool hasPendingChanges() const { return wipe_ || !pending_.empty(); }

 private:
  using Value = std::variant<int, float, std::string>;
  struct DbClose { void operator()(sqlite3* db) const; };
  struct StmtFinalize { void operator()(sqlite3_stmt* st) const; };
  using Db = std::unique_ptr<sqlite3, DbClose>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

  template <class T> std::optional<T> get(std::string_view key) const;
  void set(std::string_view key, Value value);
  void shut();
  // Opens, checks and loads. A file that is not a sound store of ours is Damaged; one that
  // cannot be used now (locked by another program, unreadable, a disk error) is Unavailable
  // and must be left as it is. `why` says what went wrong.
  enum class Attached { Ok, Damaged, Unavailable };
  Attached attach(const std::string& location, std::string& why);
  bool writePending();
  void moveAside(const std::filesystem::path& file, const std::string& why) const;

  std::filesystem::path path_;
  Db db_;
  Stmt upsert_;
  Stmt erase_;
  std::map<std::string, Value, std::less<>> values_;                   // what reads see
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
  bool wipe_ = false;                                                 // deleteAll since last save
};

// The game's one store.
Store& store();

}  // namespace vx
