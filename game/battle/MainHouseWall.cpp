#include "game/battle/MainHouseWall.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/levels/MapGame.h"

namespace {
// A map's tile size when there is no map to ask.
constexpr float kDefaultTileWidth = 0.24f;
}  // namespace

const std::vector<vx::Vec2>& MainHouseWall::tileOffsets() {
  // Left side bottom to top, the top left to right, the right side top to bottom; the side
  // below the base stays open.
  static const std::vector<vx::Vec2> offsets = {{-1.5f, -0.5f}, {-1.5f, 0.5f}, {-1.5f, 1.5f}, {-0.5f, 1.5f},
                                                {0.5f, 1.5f},   {1.5f, 1.5f},  {1.5f, 0.5f},  {1.5f, -0.5f}};
  return offsets;
}

void MainHouseWall::onStart() {
  map = world().findComponent<game::MapGame>();
  makeBrickWall(object().position().xy());
}

float MainHouseWall::tileWidth() const {
  // The rock wall may come before this wall has started and found the map.
  const game::MapGame* m = map ? map.get() : world().findComponent<game::MapGame>();
  return m ? m->titleWidth : kDefaultTileWidth;
}

void MainHouseWall::makeBrickWall(vx::Vec2 centrePoint) { makeWall(brick, centrePoint); }

void MainHouseWall::makeRockwall(vx::Vec2 centrePoint) { makeWall(rock, centrePoint); }

void MainHouseWall::makeWall(const std::string& tile, vx::Vec2 centrePoint) {
  const float w = tileWidth();
  std::vector<vx::Object*> made;
  for (const vx::Vec2 offset : tileOffsets())
    if (auto* o = world().instantiate(tile, centrePoint + offset * w, object().rotation())) made.push_back(o);
  for (auto* o : made) o->setParent(&object(), true);
}

void MainHouseWall::DestroyWall() {
  if (!object().isDestroyed()) world().destroy(&object());
}
