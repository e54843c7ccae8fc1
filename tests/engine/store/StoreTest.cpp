/*
 * Checks Store, which keeps typed values by key: edits show at once in memory and reach the SQLite
 * file on save(), on close() or in the destructor. The file tests share the StoreFile fixture and
 * judge a result by opening the file again, while runSql works on it without Store to prepare
 * damage or failures. A damaged file is moved aside and replaced, but a busy, newer or unreachable
 * one makes openFile() return false and leaves the store in memory. SaveGroup puts writes off to
 * the end of the outermost group, and a scratch stretch throws its changes away.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/store/TestSupport.h"

namespace {

using vx::Store;
using vx::test::LogCapture;

// Uses a connection of its own for each call, so each call reads the schema afresh from the file.
// sqlite3_open creates a missing file but not a missing folder. The return type must stay void for
// ASSERT_EQ to compile, and a failed ASSERT leaves this helper only, not the test that called it.
void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// The rfind call with position 0 is a starts-with test. The folder must exist, or
// directory_iterator throws.
std::vector<std::filesystem::path> damagedCopies(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind("store.sqlite.damaged-", 0) == 0) found.push_back(e.path());
  return found;
}

class StoreFile : public ::testing::Test {
 protected:
  // The order of members matters: file is built from dir, and log, declared last, is destroyed
  // first.
  vx::test::TempDir dir;
  std::filesystem::path file = dir / "save" / "store.sqlite";  // the folder does not exist yet
  LogCapture log;
};

// Keys as the game writes them, plus some that would break hand-built SQL.
const std::vector<std::string> kOddKeys = {
    "level picked", "num of bot 1", "it's \"quoted\"", "'); DROP TABLE entries; --", "", "ключ"};

TEST_F(StoreFile, ValuesSurviveCloseAndReopen) {
  {
    Store s;
    ASSERT_TRUE(s.openFile(file));
    // The values run from -2 to 3, so negative numbers and zero make the round trip too.
    for (std::size_t i = 0; i < kOddKeys.size(); ++i) s.setInt(kOddKeys[i], static_cast<int>(i) - 2);
    s.setFloat("vol", 0.1f);
    // SQLite turns a NaN bound as a double into NULL, so it needs a check of its own. The read
    // uses isnan because NaN never equals itself.
    s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The length 9 is needed: without it the string would end at the embedded NUL and hold just
    // "TR".
    s.setString("isGameSuccess", std::string("TR\0UE 'x'", 9));
    s.setInt("retyped", 7);
    s.setString("retyped", "seven");
  }  // the destructor saves
  Store s;
  ASSERT_TRUE(s.openFile(file));
  for (std::size_t i = 0; i < kOddKeys.size(); ++i) EXPECT_EQ(s.getInt(kOddKeys[i]), static_cast<int>(i) - 2) << kOddKeys[i];
  EXPECT_EQ(s.getFloat("vol"), 0.1f);
  EXPECT_TRUE(std::isnan(s.getFloat("nan")));
  EXPECT_EQ(s.getString("isGameSuccess"), std::string("TR\0UE 'x'", 9));
  EXPECT_EQ(s.getString("retyped"), "seven");
  // The later setString replaced the type as well as the value, so an int read falls back to its
  // default.
  EXPECT_EQ(s.getInt("retyped", -1), -1);
  EXPECT_TRUE(log.lines.empty());
}

TEST(Store, MissingAndWrongTypeReadsGiveTheDefault) {
  Store s;  // in memory
  s.setInt("i", 3);
  s.setFloat("f", 2.5f);
  s.setString("s", "text");
  struct Case {
    const char* key;
    int asInt;        // getInt(key, 75)
    float asFloat;    // getFloat(key, -1.5f)
    const char* asString;  // getString(key, "dflt")
  };
  // Numbers are not converted between types: "i" holds 3, yet getFloat gives -1.5, and "f" holds
  // 2.5, yet getInt gives 75.
  const Case cases[] = {
      {"missing", 75, -1.5f, "dflt"}, {"i", 3, -1.5f, "dflt"}, {"f", 75, 2.5f, "dflt"}, {"s", 75, -1.5f, "text"}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.hasKey(c.key), std::string(c.key) != "missing") << c.key;
    EXPECT_EQ(s.getInt(c.key, 75), c.asInt) << c.key;
    EXPECT_EQ(s.getFloat(c.key, -1.5f), c.asFloat) << c.key;
    EXPECT_EQ(s.getString(c.key, "dflt"), c.asString) << c.key;
  }
  EXPECT_EQ(s.getInt("missing"), 0);
  EXPECT_EQ(s.getFloat("missing"), 0.0f);
  EXPECT_EQ(s.getString("missing"), "");
}

TEST_F(StoreFile, WritesReachTheFileOnlyOnSave) {
  Store writer;
  ASSERT_TRUE(writer.openFile(file));
  writer.setInt("score", 1200);
  EXPECT_EQ(writer.getInt("score"), 1200);  // reads see it at once
  EXPECT_TRUE(writer.hasPendingChanges());
  {
    Store reader;
    ASSERT_TRUE(reader.openFile(file));
    EXPECT_FALSE(reader.hasKey("score"));
  }
  EXPECT_TRUE(writer.save());
  EXPECT_FALSE(writer.hasPendingChanges());
  Store reader;
  ASSERT_TRUE(reader.openFile(file));
  EXPECT_EQ(reader.getInt("score"), 1200);
}

TEST_F(StoreFile, DeleteKeyAndDeleteAllArePersisted) {
  Store s;
  ASSERT_TRUE(s.openFile(file));
  s.setInt("player_lives", 3);
  s.setInt("player_alive", 1);
  s.setInt("coins", 40);
  ASSERT_TRUE(s.save());
  s.deleteKey("player_lives");
  EXPECT_FALSE(s.hasKey("player_lives"));
  // No save() comes before this, so close() itself has to write the pending deletion.
  s.close();
  ASSERT_TRUE(s.openFile(file));
  EXPECT_FALSE(s.hasKey("player_lives"));
  EXPECT_EQ(s.getInt("coins"), 40);

  // player_alive is still a row in the file here, so the wipe has to be carried out there and not
  // just in memory. It must also run before the new coins value is written, or the 5 would be lost
  // with the old 40.
  s.deleteAll();
  EXPECT_FALSE(s.hasKey("coins"));
  s.setInt("coins", 5);  // written after the wipe: must survive it
  ASSERT_TRUE(s.save());
  s.close();
  ASSERT_TRUE(s.openFile(file));
  EXPECT_FALSE(s.hasKey("player_alive"));
  EXPECT_EQ(s.getInt("coins"), 5);
}

TEST_F(StoreFile, FailedSaveWritesNothingAndKeepsTheChanges) {
  {
    Store s;
    ASSERT_TRUE(s.openFile(file));
    s.setInt("a first", 1);
    ASSERT_TRUE(s.save());
  }
  // Make the second write of the transaction fail.
  runSql(file, "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'z last'"
               " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Store s;
  ASSERT_TRUE(s.openFile(file));
  s.setInt("a first", 2);
  s.setInt("z last", 3);
  // RAISE(ABORT) undoes the failing statement but leaves the transaction open with its earlier
  // writes. Store has to roll back itself, or "a first" could end up as 2 without "z last".
  EXPECT_FALSE(s.save());
  EXPECT_TRUE(log.saw("refused"));
  EXPECT_TRUE(s.hasPendingChanges());
  {
    Store other;
    ASSERT_TRUE(other.openFile(file));
    EXPECT_EQ(other.getInt("a first"), 1);  // rolled back, not half-written
    EXPECT_FALSE(other.hasKey("z last"));
  }
  // The first store is still open here, so dropping the trigger also needs the failed save to have
  // let go of its lock on the file. The next save() then succeeds without the values being set
  // again.
  runSql(file, "DROP TRIGGER refuse;");
  EXPECT_TRUE(s.save());
  Store other;
  ASSERT_TRUE(other.openFile(file));
  EXPECT_EQ(other.getInt("a first"), 2);
  EXPECT_EQ(other.getInt("z last"), 3);
}

// One way to spoil a store file. The name becomes part of the test's name, so it must be made of
// letters, digits and underscores, and make is a plain function pointer, so its lambdas cannot
// capture.
struct Damage {
  const char* name;
  void (*make)(const std::filesystem::path&);
};

// StoreFile already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DamagedStore : public StoreFile, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, IsMovedAsideAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(file.parent_path());
  GetParam().make(file);
  Store s;
  ASSERT_TRUE(s.openFile(file));
  // "x" is the row planted by the IndexDisagreesWithItsTable case, and must not be carried into
  // the new store.
  EXPECT_FALSE(s.hasKey("x"));
  EXPECT_EQ(s.getInt("level picked", 4), 4);
  ASSERT_EQ(damagedCopies(file.parent_path()).size(), 1u);
  EXPECT_TRUE(log.saw("damaged"));
  // "not an error" is SQLite's text for SQLITE_OK. Seeing it would mean that the warning took its
  // reason from a call that had succeeded.
  EXPECT_FALSE(log.saw("not an error"));
  EXPECT_TRUE(s.problem().empty());

  s.setInt("level picked", 9);
  EXPECT_TRUE(s.save());
  s.close();
  ASSERT_TRUE(s.openFile(file));
  EXPECT_EQ(s.getInt("level picked"), 9);
  // Still one copy: the replacement file must pass the same checks when it is opened again.
  EXPECT_EQ(damagedCopies(file.parent_path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStore,
    ::testing::Values(
        Damage{"Garbage",
               [](const std::filesystem::path& f) {
                 std::ofstream(f, std::ios::binary) << std::string(3000, '\x5a') << "not a database";
               }},
        Damage{"ForeignDatabase",
               [](const std::filesystem::path& f) { runSql(f, "CREATE TABLE scores (x); INSERT INTO scores VALUES (1);"); }},
        Damage{"WrongColumns",
               [](const std::filesystem::path& f) { runSql(f, "CREATE TABLE entries (k, v); PRAGMA user_version = 1;"); }},
        // Our table's names, but upserts cannot work on it.
        Damage{"KeyNotPrimary",
               [](const std::filesystem::path& f) {
                 // With no unique constraint on key, SQLite has no conflict to turn into an
                 // update.
                 runSql(f, "CREATE TABLE entries (key TEXT, kind INTEGER, value); PRAGMA user_version = 1;");
               }},
        Damage{"ExtraRequiredColumn",
               [](const std::filesystem::path& f) {
                 // owner has no default, so an insert that names just the other three columns is
                 // refused.
                 runSql(f, "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER, value, owner NOT NULL);"
                           " PRAGMA user_version = 1;");
               }},
        // Every page sound, but the key index holds other keys than the table: a lookup by key
        // misses "x", so deleting it would do nothing and still report success.
        Damage{"IndexDisagreesWithItsTable",
               [](const std::filesystem::path& f) {
                 // Say the index of entries has root page A and that of other has B. The swap
                 // reads both from the roots snapshot, because an update reading sqlite_master
                 // itself could see a value already changed and give both indexes the same page.
                 // Afterwards entries points at B, which holds 'y', and dropping other frees A.
                 // Each step has its own runSql call so that the next connection loads the edited
                 // schema.
                 runSql(f, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                           " CREATE TABLE other (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                           " INSERT INTO entries VALUES ('x', 0, 1); INSERT INTO other VALUES ('y', 0, 2);"
                           " PRAGMA user_version = 1;");
                 // The two key indexes trade their pages.
                 runSql(f, "CREATE TEMP TABLE roots AS SELECT name, rootpage FROM sqlite_master"
                           " WHERE name LIKE 'sqlite_autoindex_%'; PRAGMA writable_schema = ON;"
                           " UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM roots"
                           " WHERE roots.name <> sqlite_master.name) WHERE name LIKE 'sqlite_autoindex_%';");
                 // Drops the other table and, with it, the index pages that had been ours.
                 runSql(f, "DROP TABLE other;");
               }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreFile, AFileLockedByAnotherProgramIsLeftAloneAndTheGameRunsInMemory) {
  {
    Store s;
    ASSERT_TRUE(s.openFile(file));
    s.setInt("coins", 40);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first statement that
  // needs one.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    Store s;
    EXPECT_FALSE(s.openFile(file));
    EXPECT_TRUE(log.saw("memory"));
    EXPECT_TRUE(damagedCopies(file.parent_path()).empty()) << "a busy file is not a damaged one";
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Store s;
  ASSERT_TRUE(s.openFile(file));
  EXPECT_EQ(s.getInt("coins"), 40);
}

// Gives an empty string when the file cannot be opened, so a store that had been moved away would
// also fail the comparison with its earlier bytes.
std::string fileBytes(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An older copy of the game run on a newer game's store must not lose that progress.
TEST_F(StoreFile, AStoreOfANewerVersionIsLeftUntouchedAndTheGameRunsInMemory) {
  std::filesystem::create_directories(file.parent_path());
  runSql(file, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, added);"
               " INSERT INTO entries VALUES ('coins', 0, 900, 1); PRAGMA user_version = 2;");
  const std::string before = fileBytes(file);
  {
    Store s;
    EXPECT_FALSE(s.openFile(file));
    EXPECT_NE(s.problem().find("newer version"), std::string::npos) << s.problem();
    EXPECT_TRUE(log.saw("newer version"));
    EXPECT_TRUE(s.path().empty());
    // The edit and the save succeed in memory, and the byte comparison below shows that neither
    // reached the file.
    s.setInt("coins", 1);
    EXPECT_TRUE(s.save());
  }
  EXPECT_TRUE(damagedCopies(file.parent_path()).empty());
  EXPECT_EQ(fileBytes(file), before);
}

TEST_F(StoreFile, ASaveGroupReachesTheFileInOneTransactionAtItsEnd) {
  Store s;
  ASSERT_TRUE(s.openFile(file));
  s.setInt("score", 100);
  ASSERT_TRUE(s.save());
  // Opens a new Store for each look, so it sees what is in the file and not the pending values of
  // s. -1 stands for a missing key. EXPECT is used because ASSERT cannot return from a lambda that
  // gives back an int.
  auto stored = [&](const char* key) {
    Store reader;
    EXPECT_TRUE(reader.openFile(file));
    return reader.getInt(key, -1);
  };
  {
    Store::SaveGroup outcome(s);
    s.setInt("level unlock", 8);
    EXPECT_TRUE(s.save());  // waits for the group
    {
      // The end of the inner group must not write: score is still 100 in the file until the outer
      // group closes.
      Store::SaveGroup inner(s);
      s.setInt("score", 2500);
    }
    EXPECT_EQ(stored("level unlock"), -1) << "saved before the group ended";
    EXPECT_EQ(stored("score"), 100);
    s.setInt("num of bot 1", 4);
  }
  EXPECT_FALSE(s.hasPendingChanges());
  EXPECT_EQ(stored("level unlock"), 8);
  EXPECT_EQ(stored("score"), 2500);
  EXPECT_EQ(stored("num of bot 1"), 4);
}

TEST_F(StoreFile, UnusableLocationFallsBackToMemory) {
  std::ofstream(dir / "plain-file") << "x";
  Store s;
  EXPECT_FALSE(s.openFile(dir / "plain-file" / "store.sqlite"));  // a file where a folder must be
  EXPECT_TRUE(log.saw("memory"));
  EXPECT_TRUE(s.path().empty());
  s.setInt("coins", 3);
  EXPECT_EQ(s.getInt("coins"), 3);
  EXPECT_TRUE(s.save());
}

}  // namespace

// A demo game plays on a scratch stretch: it reads and writes as usual, and leaves no trace in
// the file or in what is read afterwards.
TEST_F(StoreFile, AScratchStretchLeavesNoTrace) {
  {
    Store s;
    ASSERT_TRUE(s.openFile(file));
    s.setInt("coins", 40);
    ASSERT_TRUE(s.save());
    s.setInt("level picked", 3);  // not saved yet when the stretch begins: it must survive it
    s.beginScratch();
    EXPECT_TRUE(s.inScratch());
    s.setInt("coins", 90);
    s.deleteKey("level picked");
    s.setString("isGameSuccess", "TRUE");
    EXPECT_EQ(s.getInt("coins"), 90);  // the demo sees its own changes
    // Reports success but must not write: a 90 saved here would show up as coins in the reopened
    // file at the end.
    EXPECT_TRUE(s.save());
    {
      // Both the end of a group and a wipe are tried inside the stretch, since either one, if it
      // leaked out, would cost the file its saved coins.
      const Store::SaveGroup outcome(s);
      s.deleteAll();
    }
    s.endScratch();
    EXPECT_FALSE(s.inScratch());
    EXPECT_EQ(s.getInt("coins"), 40);
    EXPECT_EQ(s.getInt("level picked"), 3);
    EXPECT_FALSE(s.hasKey("isGameSuccess"));
  }  // the destructor saves what was pending before the stretch
  Store s;
  ASSERT_TRUE(s.openFile(file));
  EXPECT_EQ(s.getInt("coins"), 40);
  EXPECT_EQ(s.getInt("level picked"), 3);
  EXPECT_FALSE(s.hasKey("isGameSuccess"));
}

// Quitting in the middle of the demo: the store ends the stretch before it saves.
TEST_F(StoreFile, AStoreGoingInAScratchStretchSavesOnlyWhatCameBefore) {
  {
    Store s;
    ASSERT_TRUE(s.openFile(file));
    // Left unsaved on purpose. On reopening, 90 would mean that the stretch was saved, and 0 that
    // the earlier change was lost with it.
    s.setInt("coins", 40);
    s.beginScratch();
    s.setInt("coins", 90);
  }
  Store s;
  ASSERT_TRUE(s.openFile(file));
  EXPECT_EQ(s.getInt("coins"), 40);
}
