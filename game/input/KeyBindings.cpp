/*
 * Keeps one key for each action of both players in a table indexed by player and action. load
 * starts from the defaults and replaces every entry with what the store names, while save writes
 * the whole table back as key names. assign is the checked way to change an entry, and it changes
 * memory only, so the caller has to call save for the choice to last.
 */
#include "game/input/KeyBindings.h"

#include "engine/core/Log.h"

namespace keys = game::keys;

namespace {

// The order has to follow the enum, whose values also index keys_ and the names in actionName and
// are the action numbers given to playerKey; Fire, for example, is 4 in all of them.
constexpr TankAction kActions[keys::kTankActions] = {TankAction::Up, TankAction::Down, TankAction::Left, TankAction::Right,
                                                      TankAction::Fire};

// The constructor passes the default as the name, so it takes the same path as a stored one. Space
// is reached only if the default itself names no key.
vx::Key keyOf(const keys::StringKey& stored, const std::string& name) {
  if (auto k = vx::keyFromName(name)) return *k;
  vx::log::warn("keys: '", name, "' stored for ", stored.name, " is no key; ", stored.def, " is used");
  return vx::keyFromName(stored.def).value_or(vx::Key::Space);
}

}  // namespace

KeyBindings::KeyBindings() {
  for (int p = 1; p <= kPlayers; ++p)
    for (int a = 0; a < keys::kTankActions; ++a) {
      const auto stored = keys::playerKey(p, a);
      keys_[at(p)][static_cast<size_t>(a)] = keyOf(stored, stored.def);
    }
}

KeyBindings KeyBindings::load(const vx::Store& store) {
  KeyBindings b;
  for (int p = 1; p <= kPlayers; ++p)
    for (int a = 0; a < keys::kTankActions; ++a) {
      const auto stored = keys::playerKey(p, a);
      b.keys_[at(p)][static_cast<size_t>(a)] = keyOf(stored, keys::read(store, stored));
    }
  return b;
}

void KeyBindings::save(vx::Store& store) const {
  for (int p = 1; p <= kPlayers; ++p)
    for (int a = 0; a < keys::kTankActions; ++a)
      keys::write(store, keys::playerKey(p, a), std::string(vx::keyName(keys_[at(p)][static_cast<size_t>(a)])));
  keys::save(store);
}

vx::Key KeyBindings::key(int player, TankAction action) const { return keys_[at(player)][static_cast<size_t>(action)]; }

bool KeyBindings::reserved(vx::Key key) {
  // Escape and Back pause and go back, F11 turns full screen on and off.
  return key == vx::Key::Escape || key == vx::Key::Back || key == vx::Key::F11;
}

std::string_view KeyBindings::actionName(TankAction action) {
  static constexpr std::string_view kNames[keys::kTankActions] = {"UP", "DOWN", "LEFT", "RIGHT", "FIRE"};
  return kNames[static_cast<size_t>(action)];
}

std::string KeyBindings::actionTitle(int player, TankAction action) {
  return std::string("PLAYER ").append(std::to_string(player == 2 ? 2 : 1)).append(" ").append(actionName(action));
}

// The action's own entry is skipped in the search, so giving it the key it already has succeeds.
// If player 1 fires with a key and player 2 asks for it, the refusal names player 1's action and
// the table stays unchanged.
std::optional<std::string> KeyBindings::assign(int player, TankAction action, vx::Key key) {
  std::string refusal(vx::keyName(key));
  if (reserved(key)) return refusal.append(" is kept for the game's own use");
  // The same rule as in at(): any number other than 2 counts as player 1, so the entry skipped is
  // the entry written.
  const int self = player == 2 ? 2 : 1;
  for (int p = 1; p <= kPlayers; ++p)
    for (TankAction other : kActions) {
      if (p == self && other == action) continue;
      if (this->key(p, other) == key) return refusal.append(" is already ").append(actionTitle(p, other));
    }
  keys_[at(player)][static_cast<size_t>(action)] = key;
  return std::nullopt;
}
