/*
 * Builds the key names that depend on a level set, player, gamepad or tank type, and passes reads
 * and writes on to the store. Values are found again by these exact names, so changing a piece of
 * text here cuts readers off from what was stored before and they get the default. Writing and
 * saving are separate steps, so a caller follows its writes with a save.
 */
#include "game/progress/StoreKeys.h"

#include "engine/store/Store.h"

namespace game::keys {

std::string setSuffix(int levelSet) { return levelSet == 0 ? std::string() : std::string("_").append(std::to_string(levelSet)); }

OwnDefaultIntKey levelUnlock(int levelSet) { return {"level unlock" + setSuffix(levelSet)}; }

IntKey hiscore(bool twoPlayer, int levelSet) {
  // For two players in set 1 the name is "hiscore_p2_1"; in set 0 it is plain "hiscore_p2".
  return {(twoPlayer ? "hiscore_p2" : "hiscore_p1") + setSuffix(levelSet), 500};
}

IntKey numOfBot(int type) { return {"num of bot " + std::to_string(type), 0}; }

StringKey gamepadName(int n) { return {"GamepadName" + std::to_string(n), ""}; }
OwnDefaultIntKey gamepadNum(int n) { return {"GamepadNum" + std::to_string(n)}; }

StringKey playerKey(int player, int action) {
  static constexpr const char* kNames[kTankActions] = {"up", "down", "left", "right", "fire"};
  static constexpr const char* kDefaults[2][kTankActions] = {{"Up", "Down", "Left", "Right", "L"}, {"W", "S", "A", "D", "G"}};
  // Odd input falls back instead of failing: a player other than 2 counts as 1 and an unknown
  // action as 0, which keeps both table indexes in range. Player 2 with action 4 gives
  // "keys_p2_fire" and "G".
  const int p = player == 2 ? 2 : 1;
  const int a = action >= 0 && action < kTankActions ? action : 0;
  return {std::string("keys_p").append(std::to_string(p)).append("_").append(kNames[a]), kDefaults[p - 1][a]};
}

int read(const vx::Store& store, const IntKey& key) { return store.getInt(key.name, key.def); }
int read(const vx::Store& store, const OwnDefaultIntKey& key, int def) { return store.getInt(key.name, def); }
std::string read(const vx::Store& store, const StringKey& key) { return store.getString(key.name, key.def); }
void write(vx::Store& store, const IntKey& key, int value) { store.setInt(key.name, value); }
void write(vx::Store& store, const OwnDefaultIntKey& key, int value) { store.setInt(key.name, value); }
void write(vx::Store& store, const StringKey& key, const std::string& value) { store.setString(key.name, value); }
bool has(const vx::Store& store, const IntKey& key) { return store.hasKey(key.name); }
void remove(vx::Store& store, const IntKey& key) { store.deleteKey(key.name); }
void remove(vx::Store& store, const OwnDefaultIntKey& key) { store.deleteKey(key.name); }
void save(vx::Store& store) { store.save(); }

// Wraps the store's own group, so that the header can do with a forward declaration of the store.
struct SaveGroup::Held {
  explicit Held(vx::Store& store) : group(store) {}
  vx::Store::SaveGroup group;
};
SaveGroup::SaveGroup(vx::Store& store) : held_(std::make_unique<Held>(store)) {}
// Defined here because unique_ptr can delete Held only where the type is complete; destroying it
// ends the store's group.
SaveGroup::~SaveGroup() = default;

}  // namespace game::keys
