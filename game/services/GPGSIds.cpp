/*
 * Maps the facts of a game to a leaderboard id and replaces the built-in ids with those of the
 * settings. The ids are static strings shared by the whole program, and the board table points at
 * them instead of copying them. Load can therefore run before or after the table is first used,
 * but whoever copied an id earlier keeps the old value. Board searches the table by its four
 * flags, and BoardOfLastGame feeds it from the global game state.
 */
#include "game/services/GPGSIds.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/input/DetectAndroidTV.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/MenuSettings.h"

// Built once, on the first call. Within each device kind the order is one player, co-op, phones,
// with the uncontinued board before the continued one. The leaderboard screen pages through the
// boards in this order, so moving a row changes what the player sees. A new row needs a
// combination of flags of its own, because Board returns the first match.
const std::vector<GPGSIds::BoardInfo>& GPGSIds::Boards() {
  static const std::vector<BoardInfo> boards = {
      {&leaderboard_mobile__high_scores__1p_no_continue, false, false, false, false, "1 Player"},
      {&leaderboard_mobile__high_scores__1p_continued, false, false, false, true, "1 Player, Continued"},
      {&leaderboard_mobile__2p_coop__no_continue, false, true, false, false, "2 Players Co-op"},
      {&leaderboard_mobile__2p_coop__continued, false, true, false, true, "2 Players Co-op, Continued"},
      {&leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__no_continue, false, true, true, false,
       "2 Players, Phones as Controllers"},
      {&leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__continued, false, true, true, true,
       "2 Players, Phones as Controllers, Continued"},
      {&leaderboard_tv__high_scores__1p_no_continue, true, false, false, false, "TV: 1 Player"},
      {&leaderboard_tv__high_scores__1p_continued, true, false, false, true, "TV: 1 Player, Continued"},
      {&leaderboard_tv__2p_coop__nocontinue, true, true, false, false, "TV: 2 Players Co-op"},
      {&leaderboard_tv__2p_coop__continued, true, true, false, true, "TV: 2 Players Co-op, Continued"},
      {&leaderboard_tv__2p_mobiles_as_controllers__no_continue, true, true, true, false,
       "TV: 2 Players, Phones as Controllers"},
      {&leaderboard_tv__2p_mobiles_as_controllers__continued, true, true, true, true,
       "TV: 2 Players, Phones as Controllers, Continued"},
  };
  return boards;
}

const std::string& GPGSIds::Board(bool tv, bool twoPlayers, bool phones, bool continued) {
  // Without this a one-player game with the phones flag set would match no row. For example (tv
  // false, twoPlayers false, phones true, continued true) is searched with phones false and gives
  // the mobile "1 Player, Continued" board.
  const bool viaPhones = twoPlayers && phones;  // one player has no phones board
  for (const auto& b : Boards())
    if (b.tv == tv && b.twoPlayers == twoPlayers && b.phones == viaPhones && b.continued == continued) return *b.id;
  return *Boards().front().id;  // not reached: the table covers every case
}

// With both flags set the answer is false, so a TV in TV mode uses the mobile boards.
bool GPGSIds::BoardsAreTv() { return DetectAndroidTV::m_sbIsTV && !game::GlobalQV::m_sbTVMode; }

const std::string& GPGSIds::BoardOfLastGame() {
  using game::GlobalQV;
  // The phones flag may be left set from an earlier two-player game; Board ignores it for one
  // player.
  return Board(BoardsAreTv(), GlobalQV::m_sb2p, GlobalQV::m_sbPhoneControl, GlobalQV::m_sbContinuedGamePrev);
}

void GPGSIds::Load(const vx::Assets& assets) {
  const char* asset = game::MenuSettings::kAsset;
  const auto settings = assets.json(asset);
  // Points into settings, which therefore has to stay alive until the last id is taken.
  const nlohmann::json* table = nullptr;
  if (settings && settings->is_object()) {
    const auto it = settings->find("GPGSIds");
    if (it != settings->end() && it->is_object()) table = &*it;
  }
  // Reached for a missing asset, one that is no object, and one whose "GPGSIds" is absent or no
  // object; all ids then stay as they are.
  if (!table) {
    vx::log::warn("settings: ", asset, " has no \"GPGSIds\" table; the game-service ids are their names");
    return;
  }
  // An empty string is refused like a missing one, so an id is never blanked. What stays is the
  // current value: the built-in name on a first load, the id loaded before on a later one.
  auto take = [&](const char* name, std::string& into) {
    const auto it = table->find(name);
    if (it != table->end() && it->is_string() && !it->get<std::string>().empty()) into = it->get<std::string>();
    else vx::log::warn("settings: \"GPGSIds\" has no id for ", name, "; it stays ", into);
  };
  // Pairs each key of the settings table with the string it fills. The keys must match the
  // settings letter for letter; note that the TV co-op board is spelled "nocontinue", without the
  // underscore the others have. An id without a row here would keep its built-in name, and with no
  // warning.
  const std::pair<const char*, std::string*> ids[] = {
      {"achievement_first_game_played", &achievement_first_game_played},
      {"leaderboard_mobile__high_scores__1p_no_continue", &leaderboard_mobile__high_scores__1p_no_continue},
      {"leaderboard_mobile__high_scores__1p_continued", &leaderboard_mobile__high_scores__1p_continued},
      {"leaderboard_tv__high_scores__1p_no_continue", &leaderboard_tv__high_scores__1p_no_continue},
      {"leaderboard_tv__high_scores__1p_continued", &leaderboard_tv__high_scores__1p_continued},
      {"leaderboard_mobile__2p_coop__no_continue", &leaderboard_mobile__2p_coop__no_continue},
      {"leaderboard_mobile__2p_coop__continued", &leaderboard_mobile__2p_coop__continued},
      {"leaderboard_tv__2p_coop__nocontinue", &leaderboard_tv__2p_coop__nocontinue},
      {"leaderboard_tv__2p_coop__continued", &leaderboard_tv__2p_coop__continued},
      {"leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__no_continue", &leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__no_continue},
      {"leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__continued", &leaderboard_mobile_tvsim_mode__2p_mobiles_as_controllers__continued},
      {"leaderboard_tv__2p_mobiles_as_controllers__no_continue", &leaderboard_tv__2p_mobiles_as_controllers__no_continue},
      {"leaderboard_tv__2p_mobiles_as_controllers__continued", &leaderboard_tv__2p_mobiles_as_controllers__continued},
  };
  for (const auto& [name, id] : ids) take(name, *id);
}
