#pragma once
// Process-wide statics shared by many parts of the game, and the one reader of the game's
// level and configuration files.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"

namespace vx {
class Assets;
class Context;
class Store;
}  // namespace vx

namespace game {

class GlobalQV {
 public:
  // --- diagnostics ---
  static inline bool bLog1 = false;  // extra log lines in the battle
  static inline bool bLog2 = false;  // extra log lines in the input

  // --- the game being played ---
  static inline int m_siPlayerCount = 1;
  static inline bool m_sb2p = false;  // always m_siPlayerCount == 2
  static inline bool m_sbTVMode = false;
  static inline bool m_sbResetHighScore = false;  // the next InitHighScore resets both
  static inline std::string m_sstrMotD;
  static inline bool m_sbPhoneControl = false;  // other phones are the controllers
  static inline bool m_sbContinuedGame = false;
  static inline bool m_sbContinuedGamePrev = false;  // m_sbContinuedGame of the game just ended
  static inline bool m_sbContinuedGameSkipInterstitial = false;

  // --- gamepads (the input reader and the gamepad panel fill these in) ---
  static inline int iP1ControllerIndex = -1;
  static inline int iP2ControllerIndex = -1;
  static inline bool bP1XiaomiRC = false;
  static inline bool bP2XiaomiRC = false;
  static inline bool iP1ContMissing = false;
  static inline bool iP2ContMissing = false;
  // Fire button of the gamepad with index 0 ... 3: button 0 of joystick 1 ... 4.
  static inline std::array<vx::JoystickButton, 4> aJoystickButton{{{1, 0}, {2, 0}, {3, 0}, {4, 0}}};
  static inline std::vector<std::string> aJoyStickNames;  // trimmed, as last matched
  static inline std::string strXiaomiRCName = "XIAOMI RC";  // name prefix of a TV remote

  // Named axes and fire button of each player's gamepad (game/input/GlobalQVInput.cpp).
  // Player 1 without a gamepad reads joystick 1's axes and any joystick's button 0;
  // player 2 without one has no fire button.
  static std::string GetP1X();
  static std::string GetP1Y();
  static std::string GetP2X();
  static std::string GetP2Y();
  static vx::JoystickButton P1Fire();
  static vx::JoystickButton P2Fire();

  static void SetPlayerCount(int iPlayerCount);

  // Recomputes the gamepad statics above from the stored pad names and the connected
  // joysticks' names in the engine's order (game/input/MatchGamepads.cpp).
  static void MatchGamepads(vx::Store& store, const std::vector<std::string>& joystickNames);

  // --- scores; high scores are kept per level set ---
  static int GetHighScore(const vx::Store& store, bool bTwoPlayer);
  // Strictly above the high score of the current player count.
  static bool IsHighScore(const vx::Store& store, int ii);
  // Stores, saves and posts ii when it beats the high score; false (and nothing done) otherwise.
  static bool SetHighScore(vx::Context& context, int ii);
  // Writes 500 to a missing high score of the current set, or to both when a reset was asked.
  static void InitHighScore(vx::Store& store);
  static void SetScore(vx::Store& store, int ii);
  // The first line of the "BuildDate" asset the build writes; "" when there is none.
  static std::string GetBuildDateTime(const vx::Assets& assets);

  // --- level and configuration files ---

  // Level and configuration files larger than these are not read (the shipped ones are under
  // 1 KiB): a huge file would otherwise be read whole and split into as many lines.
  static constexpr std::uint64_t kMaxLevelFileBytes = 64u << 10;
  static constexpr std::uint64_t kMaxConfigFileBytes = 64u << 10;

  // The lines of a packed text asset, unscrambled when it is signed, in file order; empty lines
  // dropped. "calc.enclvl", "calc.txt" and "calc" read the asset "calc" ("lvl/calc" when
  // bIsLevel). Never fails: a missing or empty asset, or one larger than its limit below, is
  // logged and gives no lines.
  static std::vector<std::string> ReadEncFile(const vx::Assets& assets, const std::string& strFilename, bool bIsLevel);
  // 0 when bb begins with every character of s1 (compared as bytes); otherwise the order at the
  // first difference (-1 or 1), or -1 when bb is shorter than s1.
  static int cmpbytes(std::string_view s1, std::string_view bb);
  // strFilename contains s1 and ends with it.
  static bool FilenameHasExtension(std::string_view strFilename, std::string_view s1);
  // The asset name ReadEncFile looks up for strFilename.
  static std::string EncFileAssetName(const std::string& strFilename, bool bIsLevel);
};

}  // namespace game
