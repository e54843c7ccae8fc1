/*
 * Registers the level scenes and builds their objects when the world loads one. Each builder makes
 * the camera, the map with its spawn points and the level number first, then the loader, and then
 * runs the added steps if the level passes the same validity test the loader applies. The steps
 * live in one list shared by all the scenes and are looked up at build time, so a step added after
 * registerAll still takes part in later loads.
 */
#include "game/levels/LevelScenes.h"

#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "game/levels/MapGame.h"
#include "game/levels/MapLayout.h"
#include "game/levels/MapLoader.h"
#include "game/levels/MapManager.h"

namespace game {

namespace {

std::vector<LevelScenes::Step>& steps() {
  // Being local to the function, the list is created on first use, so addStep works even when
  // called during static initialisation.
  static std::vector<LevelScenes::Step> all;
  return all;
}

// Centred on the battlefield, with margins as deep above as below: the battlefield is the same
// for maps with and without the "v2" line.
constexpr vx::Vec3 kCameraPosition{MapLayout::kFieldCentre.x, MapLayout::kFieldCentre.y, 0};

vx::Object* point(vx::World& world, vx::Object* parent, std::string name, vx::Vec2 at) {
  vx::Object* o = world.create(std::move(name), parent);
  o->setPosition(at);
  return o;
}

void buildMapPieces(vx::World& world) {
  vx::Object* camera = world.create("Main Camera");
  camera->setPosition(kCameraPosition);
  // Grey margins around the black battlefield.
  auto* view = camera->add<vx::Camera>();
  view->setBackground({0.42f, 0.42f, 0.44f, 1});
  // Nothing of the battle (explosions at the edge, a "v2" map's last row under the border) is
  // drawn over the margins.
  const float half = MapLayout::kFieldSide / 2;
  // The clip rectangle equals the battlefield: half is 3.12 around (0.30, 0.24), so x runs from
  // -2.82 to 3.42 and y from -2.88 to 3.36.
  view->clipWorldTo(MapLayout::kFieldCentre - vx::Vec2{half, half}, MapLayout::kFieldCentre + vx::Vec2{half, half});

  vx::Object* mapObject = world.create("Map");
  auto* map = mapObject->add<MapGame>();
  map->playerSpawnPoint = point(world, mapObject, "PlayerSpawnPoint", MapLayout::kPlayerSpawnPoint);
  // Pointers to the five separate members let one loop fill them in the order of kBotSpawnPoints.
  vx::Ref<vx::Object>* bots[5] = {&map->botSpwanPoint_1, &map->botSpwanPoint_2, &map->botSpwanPoint_3,
                                  &map->botSpwanPoint_4, &map->botSpwanPoint_5};
  for (int i = 0; i < 5; ++i)
    *bots[i] = point(world, mapObject, "BotSpawnPoint" + std::to_string(i + 1), MapLayout::kBotSpawnPoints[i]);

  vx::Object* number = world.create("MapNumber");
  number->add<vx::Label>();
  number->add<MapManager>();
}

void runSteps(vx::World& world, const LevelSceneInfo& info) {
  // Steps run in the order they were added, so a step may rely on objects made by an earlier one.
  for (const auto& step : steps()) step(world, info);
}

void buildFileLevelScene(vx::World& world) {
  buildMapPieces(world);
  world.create("MapLoader")->add<MapLoader>();
  // m_siLevel is read while the scene is being built, so it must be set before the scene is
  // loaded. This scene serves every file-based level and passes no values to the steps.
  if (MapLoader::CanBuildLevel(world.context().assets(), MapLoader::m_siLevel))
    runSteps(world, {MapLoader::kFileLevelScene, 0, {}});
}

void buildSet0Scene(vx::World& world, const LevelSceneInfo& info) {
  buildMapPieces(world);
  const int map = info.values.integer("map", 0);
  // A missing or non-positive "map" value becomes -1, not 0: MapLoader::onCreate takes 0 to mean a
  // file-based level and would build that instead of reporting a missing map.
  world.create("MapLoader")->add<MapLoader>()->mapResource = map > 0 ? map : -1;
  if (map > 0 && MapLoader::CanBuildMap(world.context().assets(), map)) runSteps(world, info);
}

}  // namespace

void LevelScenes::addStep(Step step) { steps().push_back(std::move(step)); }
void LevelScenes::clearSteps() { steps().clear(); }

void LevelScenes::registerAll(vx::World& world) {
  world.registerScene(MapLoader::kFileLevelScene, buildFileLevelScene);
  const vx::Values set0 = world.context().assets().values(kSet0Values);
  // Numbering must have no gaps: with tables for Map 1, Map 2 and Map 4, the loop stops at 3 and
  // Map 4 is not registered.
  for (int k = 1; set0.has("Map " + std::to_string(k)); ++k) {
    LevelSceneInfo info{"Map " + std::to_string(k), k, set0.child("Map " + std::to_string(k))};
    // The lambda holds its own copy of info, since the scene is built long after this loop has
    // ended.
    world.registerScene(info.sceneName, [info](vx::World& w) { buildSet0Scene(w, info); });
  }
}

}  // namespace game
