/*
 * Builds the world part of a frame's draw list from the main camera's view. collectSprites()
 * copies the camera's settings, projects each sprite's quad to pixels, drops those outside the
 * shown area and sorts the rest. Without a camera it only clears hasCamera and returns.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace vx {

// The pointers lead into items, so adding to or clearing the list invalidates them.
std::vector<const DrawItem*> DrawList::itemsOf(const Object* source) const {
  std::vector<const DrawItem*> out;
  for (const auto& item : items)
    if (item.source == source) out.push_back(&item);
  return out;
}

void collectSprites(World& world, DrawList& list) {
  Camera* camera = Camera::main(world);
  list.hasCamera = camera != nullptr;
  if (!camera) return;
  list.background = camera->background();
  list.screenSize = camera->screenSize();
  list.worldClip = camera->worldClipOnScreen();
  const Rect shown = list.worldClip.value_or(Rect{0, 0, list.screenSize.x, list.screenSize.y});

  // Sorting starts here, so items already in the list keep their places.
  const size_t firstWorldItem = list.items.size();
  // The sprites of live, active objects in creation order (each object's in their order on it).
  world.eachComponent<Sprite>([&](const Sprite* sprite) {
    const Object& o = sprite->object();
    if (!sprite->visible() || sprite->color().a <= 0) return;
    const Vec2 size = sprite->size();
    if (size.x <= 0 || size.y <= 0) return;
    const Mat3 m = o.worldLinear();
    const Vec3 centre = o.position();
    const float hw = size.x / 2, hh = size.y / 2;
    const Vec2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};  // top-left first, clockwise
    DrawItem item;
    for (int i = 0; i < 4; ++i) {
      const Vec3 w = centre + m * Vec3{local[i]};
      item.corners[static_cast<size_t>(i)] = camera->worldToScreen(w);
    }
    item.bounds = Rect::bounding(item.corners.data(), 4);
    // This tests the bounding box with touching edges included, so a rotated sprite may be kept
    // although its quad misses the area.
    if (!item.bounds.overlaps(shown)) return;
    item.kind = DrawItem::Kind::Sprite;
    item.space = DrawItem::Space::World;
    item.sprite = sprite->name();
    item.frame = sprite->frame();
    item.color = sprite->color();
    item.sortingOrder = sprite->sortingOrder();
    item.worldPosition = centre;
    item.source = &o;
    list.items.push_back(std::move(item));
  });
  // The sort must be stable, or sprites with equal orders would lose their creation order.
  std::stable_sort(list.items.begin() + static_cast<std::ptrdiff_t>(firstWorldItem), list.items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortingOrder < b.sortingOrder; });
}

}  // namespace vx
