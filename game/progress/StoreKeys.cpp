#include "game/progress/StoreKeys.h"

#include "engine/store/Store.h"

namespace game::keys {

std::string setSuffix(int levelSet) { return levelSet == 0 ? std::string() : "_" + std::to_string(levelSet); }

OwnDefaultIntKey levelUnlock(int levelSet) { return {"level unlock" + setSuffix(levelSet)}; }

IntKey hiscore(bool twoPlayer, int levelSet) {
  return {(twoPlayer ? "hiscore_p2" : "hiscore_p1") + setSuffix(levelSet), 500};
}

IntKey numOfBot(int type) { return {"num of bot " + std::to_string(type), 0}; }

StringKey gamepadName(int n) { return {"GamepadName" + std::to_string(n), ""}; }
OwnDefaultIntKey gamepadNum(int n) { return {"GamepadNum" + std::to_string(n)}; }

int read(const IntKey& key) { return vx::store().getInt(key.name, key.def); }
int read(const OwnDefaultIntKey& key, int def) { return vx::store().getInt(key.name, def); }
std::string read(const StringKey& key) { return vx::store().getString(key.name, key.def); }
void write(const IntKey& key, int value) { vx::store().setInt(key.name, value); }
void write(const OwnDefaultIntKey& key, int value) { vx::store().setInt(key.name, value); }
void write(const StringKey& key, const std::string& value) { vx::store().setString(key.name, value); }
bool has(const IntKey& key) { return vx::store().hasKey(key.name); }
void remove(const IntKey& key) { vx::store().deleteKey(key.name); }
void remove(const OwnDefaultIntKey& key) { vx::store().deleteKey(key.name); }
void save() { vx::store().save(); }

struct SaveGroup::Held {
  vx::Store::SaveGroup group{vx::store()};
};
SaveGroup::SaveGroup() : held_(std::make_unique<Held>()) {}
SaveGroup::~SaveGroup() = default;

}  // namespace game::keys
