#pragma once
// Every key the game keeps in the persistent store, with its type and the default a reader
// assumes when it is missing. The game reaches the store only through the accessors at the end
// of this file, so a key's name and default are written here and nowhere else. The store is the
// run's (vx::Context::store()), handed in by the caller.
// Keys kept once per level set carry setSuffix(set): empty for set 0, else "_" + the set.
#include <memory>
#include <string>

namespace vx {
class Store;
}

namespace game::keys {

// A stored int and the default its readers assume.
struct IntKey {
  std::string name;
  int def;
};
// A stored int whose readers bring their own default (the battle's lives, the tank's level, the
// unlock a picker starts from); none is written here.
struct OwnDefaultIntKey {
  std::string name;
};
struct StringKey {
  std::string name;
  std::string def;
};

// progress
inline const IntKey kLevelSetCurrent{"level_set_current", 1};
inline const IntKey kLevelPicked{"level picked", 0};
inline const IntKey kNumLevels{"num_levels", 1};
inline const IntKey kScore{"score", 0};
inline const StringKey kIsGameSuccess{"isGameSuccess", ""};  // "TRUE" or "FALSE"
inline const OwnDefaultIntKey kPlayerLives{"player_lives"};  // default: the battle's own
inline const IntKey kPlayerAlive{"player_alive", 0};         // bit 0 player 1, bit 1 player 2
inline const OwnDefaultIntKey kPlayerLevel{"player level"};  // default: the tank's own level
inline const IntKey kTimesPlayed{"times played", 0};
inline const IntKey kCoins{"coins", 0};

std::string setSuffix(int levelSet);
// Highest unlocked level of a set; the default is the caller's.
OwnDefaultIntKey levelUnlock(int levelSet);
IntKey hiscore(bool twoPlayer, int levelSet);
// Enemy tanks of type 1 ... 4 destroyed in the last level.
IntKey numOfBot(int type);
inline constexpr int kBotTypes = 4;

// settings
inline const IntKey kVolOverall{"vol_overall", 75};
inline const IntKey kVolMusic{"vol_music", 75};
inline const IntKey kVolSound{"vol_sound", 75};
inline const IntKey kVolMute{"vol_mute", 0};
inline const IntKey kTvMode{"tv_mode", 0};
// 1 shows the level's on-screen controls without a touch screen.
inline const IntKey kTouchControls{"touch_controls", 0};
// The name phones see for this device on the link; empty: the computer's host name.
inline const StringKey kDeviceName{"device_name", ""};

// the options screen
inline const IntKey kRumble{"rumble", 1};                // 1: pads shake when the tank is hit or the base falls
inline const IntKey kControlsHint{"controls_hint", 1};   // 1: the first level shows the keys
inline const IntKey kFullscreen{"video_fullscreen", 0};
inline const IntKey kVsync{"video_vsync", 1};
inline const IntKey kPixelExact{"video_pixel_exact", 0};  // 1: whole multiples of the art only
// Player n's (1, 2) key for a tank action (KeyBindings.h: 0 up, 1 down, 2 left, 3 right,
// 4 fire), kept by key name (Key.h). Player 1: the arrows and L; player 2: W S A D and G.
StringKey playerKey(int player, int action);
inline constexpr int kTankActions = 5;

// written once, at the first start; nobody reads them back
inline const StringKey kFirstInstallVer{"first_install_ver", ""};
inline const StringKey kFirstInstallDate{"first_install_date", ""};
inline const StringKey kFirstInstallDateLong{"first_install_date_long", ""};

// gamepads, per player n = 1, 2
StringKey gamepadName(int n);
OwnDefaultIntKey gamepadNum(int n);  // written when assigned; nobody reads it back
inline const IntKey kGamepadSet{"GamepadSet", 0};

// --- the store, through the table
int read(const vx::Store& store, const IntKey& key);
int read(const vx::Store& store, const OwnDefaultIntKey& key, int def);
std::string read(const vx::Store& store, const StringKey& key);
void write(vx::Store& store, const IntKey& key, int value);
void write(vx::Store& store, const OwnDefaultIntKey& key, int value);
void write(vx::Store& store, const StringKey& key, const std::string& value);
bool has(const vx::Store& store, const IntKey& key);
void remove(vx::Store& store, const IntKey& key);
void remove(vx::Store& store, const OwnDefaultIntKey& key);
// Writes every pending change to the file now (inside a SaveGroup: at the group's end).
void save(vx::Store& store);

// Writes that belong together (a game's outcome) reach the file in one save as the group ends.
class SaveGroup {
 public:
  explicit SaveGroup(vx::Store& store);
  ~SaveGroup();
  SaveGroup(const SaveGroup&) = delete;
  SaveGroup& operator=(const SaveGroup&) = delete;

 private:
  struct Held;
  std::unique_ptr<Held> held_;
};

}  // namespace game::keys
