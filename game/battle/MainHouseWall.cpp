/*
 * Builds the base's wall from tiles that become children of this object. Bricks are laid at the
 * start, and makeRockwall adds rock at the positions worked out the same way, without removing
 * them.
 */
#include "game/battle/MainHouseWall.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/levels/MapGame.h"
#include "game/levels/MapLayout.h"


void MainHouseWall::onStart() {
  map = world().findComponent<game::MapGame>();
  makeBrickWall(object().position().xy());
}

float MainHouseWall::tileWidth() const {
  // The rock wall may come before this wall has started and found the map.
  const game::MapGame* m = map ? map.get() : world().findComponent<game::MapGame>();
  return m ? m->titleWidth : game::MapLayout::kTileSize;
}

void MainHouseWall::makeBrickWall(vx::Vec2 centrePoint) { makeWall(brick, centrePoint); }

void MainHouseWall::makeRockwall(vx::Vec2 centrePoint) { makeWall(rock, centrePoint); }

void MainHouseWall::makeWall(const std::string& tile, vx::Vec2 centrePoint) {
  const float w = tileWidth();
  std::vector<vx::Object*> made;
  // The positions depend only on the centre and the tile width, so both materials line up. A tile
  // that cannot be made is left out.
  for (const vx::Vec2 at : game::MapLayout::wallTiles(centrePoint, w))
    if (auto* o = world().instantiate(tile, at, object().rotation())) made.push_back(o);
  for (auto* o : made) o->setParent(&object(), true);
}

void MainHouseWall::DestroyWall() {
  if (!object().isDestroyed()) world().destroy(&object());
}
