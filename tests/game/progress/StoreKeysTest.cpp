/*
 * Pins the key names and defaults under which progress is stored. Keys are used through the typed
 * read, write, has and remove functions, and the results are compared with literal names in the
 * raw store, so a change of spelling fails here instead of losing saved values. Some keys carry
 * their own default, while others take one from the reader.
 */
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/progress/StoreKeys.h"

namespace game::keys {
namespace {

class StoreKeys : public testing::Test {
 protected:
  vx::Store store;  // in memory
};

// The names and defaults the game's saves and other devices' saves depend on.
TEST_F(StoreKeys, IntKeysHaveTheirNamesAndDefaults) {
  struct Case {
    // Held by reference, so the keys returned by functions are first given names below that live
    // through the loop.
    const IntKey& key;
    const char* name;
    int def;
  };
  const IntKey p1Set0 = hiscore(false, 0), p2Set1 = hiscore(true, 1), bot4 = numOfBot(4);
  // No name may appear twice: a pass leaves 42 in the store, and a later one for the same name
  // would no longer read its default.
  for (const Case& c : {Case{kLevelSetCurrent, "level_set_current", 1}, Case{kLevelPicked, "level picked", 0},
                        Case{kNumLevels, "num_levels", 1}, Case{kScore, "score", 0},
                        Case{kPlayerAlive, "player_alive", 0}, Case{kTimesPlayed, "times played", 0},
                        Case{kCoins, "coins", 0}, Case{kVolOverall, "vol_overall", 75},
                        Case{kVolMusic, "vol_music", 75}, Case{kVolSound, "vol_sound", 75},
                        Case{kVolMute, "vol_mute", 0}, Case{kTvMode, "tv_mode", 0},
                        Case{kTouchControls, "touch_controls", 0}, Case{kGamepadSet, "GamepadSet", 0},
                        Case{p1Set0, "hiscore_p1", 500}, Case{p2Set1, "hiscore_p2_1", 500},
                        Case{bot4, "num of bot 4", 0}}) {
    EXPECT_EQ(c.key.name, c.name);
    EXPECT_EQ(c.key.def, c.def) << c.name;
    EXPECT_EQ(read(store, c.key), c.def) << c.name << " missing reads its default";
    write(store, c.key, 42);
    // Reads by the literal name, which shows that write used exactly that spelling; -1 would mean
    // the value went elsewhere.
    EXPECT_EQ(store.getInt(c.name, -1), 42) << c.name;
  }
}

TEST_F(StoreKeys, OtherKeysHaveTheirNames) {
  EXPECT_EQ(kIsGameSuccess.name, "isGameSuccess");
  EXPECT_EQ(kIsGameSuccess.def, "");
  // Spellings are irregular, with an underscore here and a blank in "player level" below. They
  // have to stay as they are for existing saves to be found.
  EXPECT_EQ(kPlayerLives.name, "player_lives");
  EXPECT_EQ(kPlayerLevel.name, "player level");
  // Set 0 has no suffix, so its key is the bare name.
  EXPECT_EQ(levelUnlock(0).name, "level unlock");
  EXPECT_EQ(levelUnlock(1).name, "level unlock_1");
  EXPECT_EQ(gamepadName(2).name, "GamepadName2");
  EXPECT_EQ(gamepadNum(1).name, "GamepadNum1");
  EXPECT_EQ(kFirstInstallVer.name, "first_install_ver");
  EXPECT_EQ(kFirstInstallDate.name, "first_install_date");
  EXPECT_EQ(kFirstInstallDateLong.name, "first_install_date_long");
  EXPECT_EQ(setSuffix(0), "");
  EXPECT_EQ(setSuffix(3), "_3");
}

TEST_F(StoreKeys, OwnDefaultKeysTakeTheReadersDefault) {
  // This key has no default of its own: the same empty store answers 3 or 4 as asked. A stored 1
  // wins over either until the key is removed.
  EXPECT_EQ(read(store, kPlayerLives, 3), 3);
  EXPECT_EQ(read(store, kPlayerLives, 4), 4);
  write(store, kPlayerLives, 1);
  EXPECT_EQ(read(store, kPlayerLives, 3), 1);
  remove(store, kPlayerLives);
  EXPECT_EQ(read(store, kPlayerLives, 3), 3);
}

TEST_F(StoreKeys, StringKeysAndSaving) {
  EXPECT_EQ(read(store, kIsGameSuccess), "");
  write(store, kIsGameSuccess, "TRUE");
  EXPECT_EQ(read(store, kIsGameSuccess), "TRUE");
  EXPECT_TRUE(store.hasPendingChanges());
  // A write only marks the store as changed; save clears the mark.
  save(store);
  EXPECT_FALSE(store.hasPendingChanges());
  EXPECT_FALSE(has(store, kCoins));
  // 0 is also the default, yet writing it creates the key: has() tells a stored default from a
  // missing one.
  write(store, kCoins, 0);
  EXPECT_TRUE(has(store, kCoins));
}

}  // namespace
}  // namespace game::keys
