#pragma once
// Small pieces the battle's templates are built from: the draw orders of the battlefield and
// the sprite and animation set-up they all repeat.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"

namespace template_parts {

// Draw order, bottom to top: ground tiles and the base, tanks, shells, shields, forest over
// them, items, effects.
inline constexpr int kOrderGround = 0;
inline constexpr int kOrderTank = 10;
inline constexpr int kOrderShell = 12;
inline constexpr int kOrderShield = 15;
inline constexpr int kOrderForest = 20;
inline constexpr int kOrderItem = 25;
inline constexpr int kOrderEffect = 30;

inline vx::Sprite* addSprite(vx::Object* o, const std::string& name, vx::Vec2 size, int order) {
  auto* s = o->add<vx::Sprite>(name);
  s->setSize(size);
  s->setSortingOrder(order);
  return s;
}

// A state shown while all its conditions hold; `frames` 1 shows a still picture.
inline vx::AnimState state(std::string name, std::string sprite, int frames, std::vector<vx::AnimCondition> when) {
  vx::AnimState s;
  s.name = std::move(name);
  s.sprite = std::move(sprite);
  s.frameCount = frames;
  s.fps = frames > 1 ? 10.0f : 1.0f;
  s.when = std::move(when);
  return s;
}

}  // namespace template_parts
