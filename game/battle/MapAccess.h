#pragma once
// What the battle takes from the map loader and the level's map: the level number, the tank
// sequence and its read position, the spawn points and the tile width.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {
class MapGame;
class MapManager;
}  // namespace game
namespace vx {
class Object;
class World;
}  // namespace vx

namespace map_access {

struct SpawnPoints {
  vx::Ref<vx::Object> player;
  vx::Ref<vx::Object> bots[5];
};

// The loaded level's number.
int level();
// The level's tank sequence and the position enemy generation reads it from.
const std::string& tankSeq();
int& tanksSpawned();
// The tank being created is a flashing one (read by the enemy when it starts).
void setPowerTank(bool on);
void botCounts(int& nb1, int& nb2, int& nb3, int& nb4);
// 1 ... 4 for a tank character of the sequence, -1 for anything else.
int botId(char c);

vx::Ref<game::MapGame> findMap(vx::World& world);
vx::Ref<game::MapManager> findMapManager(vx::World& world);
// The map's player and enemy spawn points; none without a map.
std::optional<SpawnPoints> spawnPoints(const game::MapGame* map);
// The map's tile size; 0.24 without a map.
float tileWidth(const game::MapGame* map);
// Where the map object stands; none without a map.
std::optional<vx::Vec2> mapPosition(const game::MapGame* map);

}  // namespace map_access
