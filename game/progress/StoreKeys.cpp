#include "game/progress/StoreKeys.h"

#include "engine/store/Store.h"

namespace game::keys {

int read(IntKey key) { return vx::store().getInt(key.name, key.def); }
void write(IntKey key, int value) { vx::store().setInt(key.name, value); }
std::string read(StringKey key) { return vx::store().getString(key.name, key.def); }

}  // namespace game::keys
