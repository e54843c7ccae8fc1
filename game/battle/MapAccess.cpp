/*
 * Answers the battle's questions about the current level through free functions, with two sets of
 * bodies chosen at compile time. When the map loader's header is found, the calls go to the
 * loader's static state and to the map components in the world. Otherwise they use a small private
 * record and report that there is no map. Both sets must keep the same signatures, so that callers
 * build against either.
 */
#include "game/battle/MapAccess.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

// The map loader lands separately; until it does the battle runs on an empty map.
#if __has_include("game/levels/MapLoader.h")
#include "game/levels/MapGame.h"
#include "game/levels/MapLoader.h"
#include "game/levels/MapManager.h"
#define VX_HAVE_MAP_LOADER 1
#endif

namespace map_access {

namespace {
// Stands outside the #ifdef because both sets of bodies fall back on it.
constexpr float kDefaultTileWidth = 0.24f;
}

#ifdef VX_HAVE_MAP_LOADER
using game::MapLoader;

int level() { return MapLoader::m_siLevel; }
const std::string& tankSeq() { return MapLoader::m_sstrTankSeq; }
// A reference to the loader's own counter, so a caller that increments it moves the shared read
// position.
int& tanksSpawned() { return MapLoader::m_siTanksSpawned; }
void setPowerTank(bool on) { MapLoader::m_sbPowerTank = on; }
void botCounts(int& nb1, int& nb2, int& nb3, int& nb4) { MapLoader::GetBotCounts(nb1, nb2, nb3, nb4); }
int botId(char c) { return MapLoader::GetBotId(c); }

vx::Ref<game::MapGame> findMap(vx::World& world) { return world.findComponent<game::MapGame>(); }
vx::Ref<game::MapManager> findMapManager(vx::World& world) { return world.findComponent<game::MapManager>(); }

std::optional<SpawnPoints> spawnPoints(const game::MapGame* map) {
  if (!map) return std::nullopt;
  // The array keeps the points' numbering: bots[0] is point 1 and bots[4] is point 5.
  return SpawnPoints{map->playerSpawnPoint,
                     {map->botSpwanPoint_1, map->botSpwanPoint_2, map->botSpwanPoint_3, map->botSpwanPoint_4,
                      map->botSpwanPoint_5}};
}

float tileWidth(const game::MapGame* map) { return map ? map->titleWidth : kDefaultTileWidth; }
std::optional<vx::Vec2> mapPosition(const game::MapGame* map) {
  if (!map) return std::nullopt;
  return map->object().position().xy();
}

#else

namespace {
struct Loader {
  int level = -1;
  std::string seq;
  int spawned = 0;
  bool power = false;
};
// Built on the first call, so the record is ready even for a caller that runs during static
// initialisation.
Loader& loader() {
  static Loader l;
  return l;
}
}  // namespace

int level() { return loader().level; }
const std::string& tankSeq() { return loader().seq; }
int& tanksSpawned() { return loader().spawned; }
void setPowerTank(bool on) { loader().power = on; }
void botCounts(int& nb1, int& nb2, int& nb3, int& nb4) { nb1 = nb2 = nb3 = nb4 = 0; }
// Case matters: 'S' gives 1 but 's' gives 2, and 'h' gives -1.
int botId(char c) {
  switch (c) {
    case 'S': return 1;
    case 's': return 2;
    case 'C': return 3;
    case 'H': return 4;
    default: return -1;
  }
}
vx::Ref<game::MapGame> findMap(vx::World&) { return {}; }
vx::Ref<game::MapManager> findMapManager(vx::World&) { return {}; }
std::optional<SpawnPoints> spawnPoints(const game::MapGame*) { return std::nullopt; }
float tileWidth(const game::MapGame*) { return kDefaultTileWidth; }
std::optional<vx::Vec2> mapPosition(const game::MapGame*) { return std::nullopt; }

#endif

}  // namespace map_access
