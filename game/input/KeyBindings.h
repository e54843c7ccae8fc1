#pragma once
// The keys each player drives their tank with, kept in the store by key name (the key table's
// playerKey). A stored name that is no key falls back to that action's default. A key belongs
// to one action of one player at most, and the keys the game keeps for itself (pause and back,
// full screen) belong to none.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "game/progress/StoreKeys.h"

namespace vx {
class Store;
}

enum class TankAction { Up, Down, Left, Right, Fire };

class KeyBindings {
 public:
  static constexpr int kPlayers = 2;

  // Every player's defaults.
  KeyBindings();
  static KeyBindings load(const vx::Store& store);
  void save(vx::Store& store) const;

  // player: 1 or 2.
  vx::Key key(int player, TankAction action) const;

  // Gives the key to that action; nullopt when done, else why not (the key is kept by the game
  // or is another action's), as a line for the player.
  std::optional<std::string> assign(int player, TankAction action, vx::Key key);

  static bool reserved(vx::Key key);
  // "PLAYER 1 FIRE"
  static std::string actionTitle(int player, TankAction action);
  static std::string_view actionName(TankAction action);  // "FIRE"

 private:
  static size_t at(int player) { return player == 2 ? 1 : 0; }
  std::array<std::array<vx::Key, game::keys::kTankActions>, kPlayers> keys_{};
};
