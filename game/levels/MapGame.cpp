/*
 * Zooms the scene's camera, if there is one, so that 0.12 units show above and below the centred
 * battlefield.
 */
#include "game/levels/MapGame.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

void MapGame::onStart() {
  if (auto* camera = world().findComponent<vx::Camera>()) camera->setHalfHeight(kCameraHalfHeight);
}

}  // namespace game
