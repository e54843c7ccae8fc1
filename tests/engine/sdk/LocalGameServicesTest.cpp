/*
 * Tests LocalGameServices, which keeps a player profile, leaderboards and achievements in a SQLite
 * file. The fixture opens the services on a file in a temporary folder with a clock the test sets,
 * and dropping and reopening them shows what the file remembers. Rivals' scores are written
 * straight into the tables with SQLite, since the services post for the local player. The last
 * tests give the services a file they can't use and check that they carry on.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/sdk/LocalGameServices.h"
#include "tests/engine/store/TestSupport.h"

namespace vx::sdk {
namespace {

// The insert in addRival spells this id out again, so the two must change together.
constexpr const char* kBoard = "board_1p";

// Another player's best on a board of the file, as another device's profile would leave it.
void addRival(const std::filesystem::path& file, const std::string& id, const std::string& name, int64_t score,
              int64_t timeMs) {
  // Opens its own connection and creates no tables, so the services must have made the file first.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // Both statements number their parameters alike: ?1 the id, ?2 the name, ?3 the score, ?4 the
  // time. One set of binds can then serve both.
  for (const char* sql : {"INSERT INTO players (id, name) VALUES (?1, ?2)",
                          "INSERT INTO scores (board, player_id, score, time_ms) VALUES ('board_1p', ?1, ?3, ?4)"}) {
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_text(st, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    // The count is the highest parameter number, not how many are used: 2 for the players insert
    // and 4 for the scores insert, which skips ?2 but still accepts a value for it.
    if (sqlite3_bind_parameter_count(st) >= 2) sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_bind_parameter_count(st) >= 3) {
      sqlite3_bind_int64(st, 3, score);
      sqlite3_bind_int64(st, 4, timeMs);
    }
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
    // SQLite refuses to close a connection that still has open statements, so each one is
    // finalized before the close below.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}

struct Services : ::testing::Test {
  test::TempDir dir;
  std::filesystem::path file = dir / "services.sqlite";
  // The clock reads this at each call, so a test sets the time of its next post by assigning it.
  int64_t now = 1000;

  // Returns an owned object so that a test can let it go and open the same file again, with the
  // same name, boards and achievements declared.
  std::unique_ptr<LocalGameServices> open() {
    auto s = std::make_unique<LocalGameServices>();
    s->setProfileName("tess");
    s->setClock([this] { return now; });
    EXPECT_TRUE(s->openFile(file));
    s->declareBoard(kBoard, "1 Player");
    s->declareAchievement("first_game", "First Game Played");
    return s;
  }
  // The callback writes to a local, so the services have to answer before signIn returns; the
  // assertion checks that they did.
  static void signIn(GameServices& s) {
    bool answered = false;
    s.signIn([&](bool ok) { answered = ok; });
    ASSERT_TRUE(answered);
  }
  // The result starts as false, so false alone doesn't tell a refusal from no answer. Tests that
  // care also look at the message.
  static bool post(GameServices& s, const std::string& board, int64_t score, std::string* why = nullptr) {
    bool result = false;
    s.reportScore(board, score, [&](bool ok, const std::string& message) {
      result = ok;
      if (why) *why = message;
    });
    return result;
  }
};

TEST_F(Services, SignInMakesOneProfileThatTheFileKeeps) {
  std::string id;
  {
    auto s = open();
    EXPECT_FALSE(s->localPlayer());  // no one has signed in on this device yet
    signIn(*s);
    ASSERT_TRUE(s->localPlayer());
    id = s->localPlayer()->id;
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(s->localPlayer()->name, "tess");
    s->signOut();
    EXPECT_FALSE(s->signedIn());
    EXPECT_TRUE(s->localPlayer());  // signed out, the profile stays
  }
  auto again = open();
  EXPECT_FALSE(again->signedIn());
  signIn(*again);
  // The same id after reopening shows that signing in found the stored profile and made no second
  // one.
  EXPECT_EQ(again->localPlayer()->id, id);
}

TEST_F(Services, PostingKeepsEachPlayersBestWithItsDate) {
  auto s = open();
  signIn(*s);
  struct Step {
    int64_t score;
    int64_t at;
    int64_t best;
    int64_t bestAt;
  };
  // The lower 300 changes nothing, and the equal 500 at time 30 keeps the earlier date of 10. The
  // 900 replaces both score and date. Each post succeeds, even when it doesn't improve the best.
  for (const Step& step : {Step{500, 10, 500, 10}, Step{300, 20, 500, 10}, Step{500, 30, 500, 10}, Step{900, 40, 900, 40}}) {
    now = step.at;
    EXPECT_TRUE(post(*s, kBoard, step.score));
    const auto mine = s->playerEntry(kBoard);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->score, step.best) << "after posting " << step.score;
    EXPECT_EQ(mine->timeMs, step.bestAt);
  }
  EXPECT_EQ(s->topScores(kBoard, 10).size(), 1u);
}

TEST_F(Services, BoardsRankBestFirstAndEqualScoresByWhoSetThemFirst) {
  {
    auto s = open();
    signIn(*s);
    now = 50;
    EXPECT_TRUE(post(*s, kBoard, 700));
  }
  // The first services object is gone by now, so the rivals are added between two openings of the
  // file.
  addRival(file, "a", "Ann", 900, 10);
  addRival(file, "b", "Bo", 700, 20);   // same score as ours, set earlier
  addRival(file, "c", "Cy", 700, 90);   // same score, set later
  addRival(file, "d", "Di", 100, 5);
  auto s = open();
  signIn(*s);
  const auto top = s->topScores(kBoard, 3);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].player.name, "Ann");
  EXPECT_EQ(top[1].player.name, "Bo");
  EXPECT_EQ(top[2].player.name, "tess");
  // Our 700 at time 50 falls between Bo's at 20 and Cy's at 90. Equal scores don't share a rank:
  // the order is Ann, Bo, tess, Cy, Di, and ours is 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(top[static_cast<size_t>(i)].rank, i + 1);
  ASSERT_TRUE(s->playerEntry(kBoard));
  EXPECT_EQ(s->playerEntry(kBoard)->rank, 3);
  EXPECT_EQ(s->topScores(kBoard, 10).size(), 5u);
  EXPECT_TRUE(s->topScores("other", 10).empty());
  EXPECT_FALSE(s->playerEntry("other"));
}

TEST_F(Services, ReportsAreRefusedSignedOutAndForUndeclaredIds) {
  auto s = open();
  std::string why;
  EXPECT_FALSE(post(*s, kBoard, 10, &why));
  EXPECT_EQ(why, "not signed in");
  signIn(*s);
  EXPECT_FALSE(post(*s, "no_such_board", 10, &why));
  EXPECT_NE(why.find("unknown leaderboard"), std::string::npos);
  // Starts as true, so the false below proves that the callback ran and refused.
  bool progressed = true;
  s->reportProgress("no_such_achievement", 100, [&](bool ok, const std::string&) { progressed = ok; });
  EXPECT_FALSE(progressed);
  EXPECT_TRUE(s->topScores(kBoard, 10).empty());
}

TEST_F(Services, IdsAndNamesAreDataNeverSql) {
  // If this were pasted into a statement, its quote would end the string and the rest would run.
  // It serves as profile name, board id and title, and the later post to kBoard shows the scores
  // table still stands.
  const std::string odd = "x'); DROP TABLE scores; --";
  auto s = open();
  s->setProfileName(odd);
  s->declareBoard(odd, odd);
  signIn(*s);
  EXPECT_TRUE(post(*s, odd, 5));
  EXPECT_TRUE(post(*s, kBoard, 6));
  EXPECT_EQ(s->boardTitle(odd), odd);
  ASSERT_EQ(s->topScores(odd, 1).size(), 1u);
  EXPECT_EQ(s->topScores(kBoard, 1).at(0).score, 6);
}

TEST_F(Services, AchievementProgressOnlyGoesUpAndUnlocksOnceAtHundred) {
  auto s = open();
  signIn(*s);
  auto progress = [&](double percent) {
    bool result = false;
    s->reportProgress("first_game", percent, [&](bool ok, const std::string&) { result = ok; });
    return result;
  };
  ASSERT_EQ(s->achievements().size(), 1u);
  EXPECT_EQ(s->achievements()[0].title, "First Game Played");
  EXPECT_EQ(s->achievements()[0].percent, 0);
  EXPECT_TRUE(progress(40));
  // Zero stands for not unlocked yet.
  EXPECT_EQ(s->achievements()[0].unlockedMs, 0);
  now = 77;
  EXPECT_TRUE(progress(100));
  now = 99;
  EXPECT_TRUE(progress(100));
  // A lower value is accepted without an error but doesn't take the percentage down. The second
  // 100, at time 99, leaves the unlock time at 77.
  EXPECT_TRUE(progress(10));
  EXPECT_EQ(s->achievements()[0].percent, 100);
  EXPECT_EQ(s->achievements()[0].unlockedMs, 77);
}

TEST_F(Services, ADamagedFileIsMovedAsideAndANewOneMade) {
  {
    std::ofstream junk(file, std::ios::binary);
    // The block closes the stream, so the junk is on disk before the services open the file.
    junk << std::string(4096, 'x');
  }
  test::LogCapture log;
  auto s = open();
  // The new database takes the old path; the damaged file is the one that gets another name.
  EXPECT_EQ(s->path(), std::filesystem::absolute(file));
  signIn(*s);
  EXPECT_TRUE(post(*s, kBoard, 10));
  bool movedAside = false;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    movedAside |= e.path().filename().string().starts_with("services.sqlite.damaged-");
  EXPECT_TRUE(movedAside);
  EXPECT_TRUE(log.saw("was damaged"));
}

TEST_F(Services, AFileThatCannotBeUsedLeavesTheServicesInMemory) {
  test::LogCapture log;
  std::filesystem::create_directories(file);  // a folder where the file should be
  // Built by hand because the fixture's open expects openFile to succeed. A false result still
  // leaves a working object, with an empty path to show that nothing is kept on disk.
  LocalGameServices s;
  EXPECT_FALSE(s.openFile(file));
  EXPECT_TRUE(s.path().empty());
  s.declareBoard(kBoard, "1 Player");
  signIn(s);
  EXPECT_TRUE(post(s, kBoard, 3));
  EXPECT_TRUE(log.saw("kept in memory"));
}

}  // namespace
}  // namespace vx::sdk
