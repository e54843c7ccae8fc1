/*
 * Moves its object in a straight line at a fixed speed towards the map's position, which onStart
 * reads once. Without a map the target stays at the fields' values. When the object has a
 * RectLayout, each frame also projects the new world position onto the screen.
 */
#include "game/screens/GameOverLable.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "game/levels/MapGame.h"

void GameOverLable::onStart() {
  if (auto* map = world().findComponent<game::MapGame>()) {
    const vx::Vec3 at = map->object().position();
    targetPosition_x = at.x;
    targetPosition_y = at.y;
  }
  // A text label is drawn by a canvas: it joins the level's interface and follows its world point.
  if (get<vx::RectLayout>() && !object().parent())
    if (vx::Object* canvas = world().findObject("Tool-Canvas")) object().setParent(canvas, true);
}

void GameOverLable::onUpdate() {
  const vx::Vec3 at = object().position();
  const vx::Vec3 target{targetPosition_x, targetPosition_y, 0};
  const vx::Vec3 d = target - at;
  const float distance = d.length();
  const float step = speed * world().time().deltaTime;
  // With 4 units left and a step of 1 it moves a quarter of the way. Snapping within one step
  // prevents overshoot and avoids dividing by a zero distance.
  const vx::Vec3 next = distance <= step ? target : at + d * (step / distance);
  object().setPosition(next);
  if (auto* rect = get<vx::RectLayout>())
    if (auto* camera = vx::Camera::main(world())) rect->setScreenPosition(camera->worldToScreen(next));
}
