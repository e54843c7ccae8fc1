#pragma once
// Every key the game keeps in the persistent store, with its type and the default a reader
// assumes when it is missing. Keys kept once per level set take GameParams::GetS2() as suffix.
#include <string>

namespace game::keys {

struct IntKey {
  const char* name;
  int def;
};
struct StringKey {
  const char* name;
  const char* def;
};

// progress
inline constexpr IntKey kLevelSetCurrent{"level_set_current", 1};
inline constexpr IntKey kLevelPicked{"level picked", 0};
inline constexpr const char* kLevelUnlock = "level unlock";  // + suffix; default given by the caller
inline constexpr IntKey kNumLevels{"num_levels", 1};
inline constexpr IntKey kHiscoreP1{"hiscore_p1", 500};  // + suffix
inline constexpr IntKey kHiscoreP2{"hiscore_p2", 500};  // + suffix
inline constexpr IntKey kScore{"score", 0};
inline constexpr StringKey kIsGameSuccess{"isGameSuccess", ""};  // "TRUE" or "FALSE"
inline constexpr IntKey kNumOfBot[4] = {
    {"num of bot 1", 0}, {"num of bot 2", 0}, {"num of bot 3", 0}, {"num of bot 4", 0}};
inline constexpr const char* kPlayerLives = "player_lives";  // default: the battle's own
inline constexpr IntKey kPlayerAlive{"player_alive", 0};      // bit 0 player 1, bit 1 player 2
inline constexpr const char* kPlayerLevel = "player level";  // default: the tank's own level
inline constexpr IntKey kTimesPlayed{"times played", 0};
inline constexpr IntKey kCoins{"coins", 0};

// settings
inline constexpr IntKey kVolOverall{"vol_overall", 75};
inline constexpr IntKey kVolMusic{"vol_music", 75};
inline constexpr IntKey kVolSound{"vol_sound", 75};
inline constexpr IntKey kVolMute{"vol_mute", 0};
inline constexpr IntKey kTvMode{"tv_mode", 0};

// written once, at the first start; nobody reads them back
inline constexpr const char* kFirstInstallVer = "first_install_ver";
inline constexpr const char* kFirstInstallDate = "first_install_date";
inline constexpr const char* kFirstInstallDateLong = "first_install_date_long";

// gamepads, per player n = 1, 2
inline std::string GamepadName(int n) { return "GamepadName" + std::to_string(n); }  // string, ""
inline std::string GamepadNum(int n) { return "GamepadNum" + std::to_string(n); }    // int, no default
inline constexpr IntKey kGamepadSet{"GamepadSet", 0};

int read(IntKey key);
void write(IntKey key, int value);
std::string read(StringKey key);

}  // namespace game::keys
