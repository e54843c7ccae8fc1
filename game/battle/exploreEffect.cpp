/*
 * Looks up the object's animator once at start, then polls its play count every frame until the
 * object can go.
 */
#include "game/battle/exploreEffect.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"

void exploreEffect::onStart() {
  anim = get<vx::Animator>();
  if (!anim) world().destroy(&object());  // nothing to play: nothing to wait for
}

void exploreEffect::onUpdate() {
  if (anim && anim->normalizedTime() >= timeLive) world().destroy(&object());
}
