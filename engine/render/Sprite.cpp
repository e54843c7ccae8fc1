/*
 * Stores the frame an Animator shows and works out the sprite's size, preferring an explicit size
 * to the sheet's.
 */
#include "engine/render/Sprite.h"

#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"

namespace vx {

void Sprite::showFrame(const std::string& sprite, int frame) {
  // An unchanged name skips the string copy.
  if (sprite != name_) name_ = sprite;
  setFrame(frame);
}

Vec2 Sprite::size() const {
  if (size_) return *size_;
  if (const auto* library = world().findService<SpriteLibrary>())
    if (const auto* sheet = library->lookup(name_)) return sheet->worldSize();
  return {0, 0};
}

}  // namespace vx
