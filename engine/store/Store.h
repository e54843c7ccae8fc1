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

#include "engine/store/SqliteFile.h"

struct sqlite3_stmt;

namespace vx {

class Store {
 public:
  Store();  // starts as an empty in-memory store
  ~Store();  // saves
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Saves the current backend, then loads this SQLite file (folders are created). A damaged file
  // is moved aside to "<name>.damaged-<unix time>" and the store starts empty. A file written by a
  // newer version of the game is left exactly as it is. Returns false when the file cannot be used
  // (newer, locked, unreadable); the store then runs in memory and problem() says why.
  bool openFile(const std::filesystem::path& path);
  // Why the last openFile() fell back to memory, for the player; empty when it did not.
  const std::string& problem() const { return problem_; }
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
  // stay pending for the next try, the reason is logged and the result is false. Inside a
  // SaveGroup it only asks the group to save at its end.
  bool save();

  // Changes that belong together (a game's outcome: result, unlock, score, kills) reach the file
  // in one transaction: while a group lives, save() waits, and the outermost group saves as it
  // ends. A crash before that leaves the file as it was before the group.
  class SaveGroup {
   public:
    explicit SaveGroup(Store& store) : store_(store) { ++store_.groups_; }
    ~SaveGroup() {
      if (--store_.groups_ == 0) store_.save();
    }
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

   private:
    Store& store_;
  };
  bool hasPendingChanges() const { return wipe_ || !pending_.empty(); }

  // A stretch that leaves no trace (the menu's unattended demo game): reads and writes go on in
  // memory as usual, save() writes nothing, and endScratch() puts every value back as it was at
  // beginScratch(), unsaved changes of before included. Opening or leaving a file, or the store
  // going, ends the stretch first. A second begin while one lasts does nothing.
  void beginScratch();
  void endScratch();
  bool inScratch() const { return scratch_ != nullptr; }

 private:
  using Value = std::variant<int, float, std::string>;
  struct StmtFinalize { void operator()(sqlite3_stmt* st) const; };
  using Db = sqlite::Db;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

  template <class T> std::optional<T> get(std::string_view key) const;
  void set(std::string_view key, Value value);
  void shut();
  // Opens, checks and loads. A file that is not a sound store of ours is Damaged; one that
  // cannot be used now (locked by another program, unreadable, a disk error) is Unavailable
  // and must be left as it is. `why` says what went wrong.
  using Attached = sqlite::Attached;
  Attached attach(const std::string& location, std::string& why);
  bool writePending();

  std::filesystem::path path_;
  Db db_;
  Stmt upsert_;
  Stmt erase_;
  std::map<std::string, Value, std::less<>> values_;                   // what reads see
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nullopt: deleted
  bool wipe_ = false;                                                 // deleteAll since last save
  int groups_ = 0;                                                    // open SaveGroups
  struct Snapshot;
  std::unique_ptr<Snapshot> scratch_;  // what endScratch() puts back
  std::string problem_;
};

}  // namespace vx
