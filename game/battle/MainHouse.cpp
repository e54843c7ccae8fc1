/*
 * Keeps the base's wall and reports the base's fall. A brick wall is created at the start;
 * createRockWall adds rock to it and starts a countdown, and onUpdate replaces the whole wall when
 * that ends. Explore, also reached by message, passes the loss to GameManager.
 */
#include "game/battle/MainHouse.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/battle/GameManager.h"
#include "game/battle/MainHouseWall.h"
#include "game/battle/SoundManager.h"
#include "game/input/PadRumble.h"
#include "game/levels/MapGame.h"

void MainHouse::onCreate() {
  anim = get<vx::Animator>();
  onMessage("Explore", [this] { Explore(); });
}

void MainHouse::onStart() {
  const vx::Vec3 at = object().position();
  centrePoint_x = at.x;
  centrePoint_y = at.y;
  timeLiveRockWall = 15;
  map = world().findComponent<game::MapGame>();
  soundManager = world().findComponent<SoundManager>();
  gameManager = world().findComponent<GameManager>();
  if (anim) anim->setBool("isShooted", false);
  createBrickWall();
}

void MainHouse::createBrickWall() {
  vx::Object* made = world().instantiate(wall, object().position(), object().rotation());
  wall_2 = made ? made->get<MainHouseWall>() : nullptr;
}

void MainHouse::createRockWall() {
  // A second item taken while the rock stands starts the full 15 s again.
  timeLiveCounter = 0;
  isRockBuilded = true;
  if (auto* w = wall_2.get()) w->makeRockwall(w->object().position().xy());
}

void MainHouse::onUpdate() {
  if (!isRockBuilded) return;
  timeLiveCounter += world().time().deltaTime;
  if (timeLiveCounter < timeLiveRockWall) return;
  isRockBuilded = false;
  // Brick and rock go together; a complete brick wall takes their place, gaps closed.
  if (auto* w = wall_2.get()) w->DestroyWall();
  createBrickWall();
}

void MainHouse::Explore() {
  // Later hits do nothing, so MissionFail is called from here only once.
  if (isExplore) return;
  isExplore = true;
  if (anim) anim->setBool("isShooted", true);
  world().instantiate(explore_effect, object().position(), object().rotation());
  if (soundManager) soundManager->PlayMainHouseExploreSound();
  pad_rumble::baseFell(world());
  if (gameManager) gameManager->MissionFail();
}
