#pragma once
// The game-service identifiers of the achievement and the twelve leaderboards. Their values
// belong to the maker's account: settings of the build, read from the "GPGSIds" table of
// values/settings (a missing one keeps its own name as its value, logged). The board of a game
// follows from four facts: players, phones as controllers, a real TV, continued.
#include <string>
#include <vector>

namespace vx {
class Assets;
}

class GPGSIds {
 public:
  static inline std::string achievement_first_game_played = "achievement_first_game_played";
  static inline std::string leaderboard_mobile__high_scores__1p_no_continue = "leaderboard_mobile__high_scores__1p_no_continue";
  static inline std::string leaderboard_mobile__high_scores__1p_continued = "leaderboard_mobile__high_scores__1p_continued";
  static inline std::string leaderboard_tv__high_scores__1p_no_continue = "leaderboard_tv__high_scores__1p_no_continue";
  static inline std::string leaderboard_tv__high_scores__1p_continued = "leaderboard_tv__high_scores__1p_continued";
  static inline std::string leaderboard_mobile__2p_coop__no_continue = "leaderboard_mobile__2p_coop__no_continue";
  static inline std::string leaderboard_mobile__2p_coop__continued = "leaderboard_mobile__2p_coop__continued";
  static inline std::string leaderboard_tv__2p_coop__nocontinue = "leaderboard_tv__2p_coop__nocontinue";
  static inline std::string leaderboard_tv__2p_coop__continued = "leaderboard_tv__2p_coop__continued";
  static inline std::string leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__no_continue =
      "leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__no_continue";
  static inline std::string leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__continued =
      "leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__continued";
  static inline std::string leaderboard_tv__2p_mobiles_as_controllers__no_continue =
      "leaderboard_tv__2p_mobiles_as_controllers__no_continue";
  static inline std::string leaderboard_tv__2p_mobiles_as_controllers__continued =
      "leaderboard_tv__2p_mobiles_as_controllers__continued";

  // Reads the identifiers from the settings file.
  static void Load(const vx::Assets& assets);

  struct BoardInfo {
    const std::string* id;
    bool tv;
    bool twoPlayers;
    bool phones;
    bool continued;
    std::string title;  // what the boards screen shows
  };
  // The twelve boards, phone ones first.
  static const std::vector<BoardInfo>& Boards();
  // The board of a game with these facts (one player: phones or not, the same board).
  static const std::string& Board(bool tv, bool twoPlayers, bool phones, bool continued);
  // The facts of the game that just ended: GlobalQV and DetectAndroidTV (TV mode is no TV here).
  static const std::string& BoardOfLastGame();
  // Boards count a real TV only: a TV set not in TV mode.
  static bool BoardsAreTv();
};
