#include "engine/ui/UiDraw.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTree.h"

namespace vx {
namespace {

DrawItem screenItem(DrawItem::Kind kind, const Object& source, const Rect& r) {
  DrawItem item;
  item.kind = kind;
  item.space = DrawItem::Space::Screen;
  item.corners = {Vec2{r.left(), r.top()}, Vec2{r.right(), r.top()}, Vec2{r.right(), r.bottom()},
                  Vec2{r.left(), r.bottom()}};
  item.bounds = r;
  item.source = &source;
  return item;
}

}  // namespace

void collectUi(World& world, DrawList& list) {
  const Vec2 screen = world.service<UiSystem>().screenSize();
  if (!list.hasCamera) list.screenSize = screen;
  const Rect onScreen{0, 0, screen.x, screen.y};
  for (const auto& node : collectUiNodes(world)) {
    const Object& o = *node.object;
    const Rect& r = node.frame.rect;
    if (r.w <= 0 || r.h <= 0 || !r.overlaps(onScreen)) continue;
    if (const auto* image = o.get<Image>(); image && image->visible() && image->drawColor().a > 0) {
      DrawItem item = screenItem(image->sprite().empty() ? DrawItem::Kind::Box : DrawItem::Kind::Sprite, o, r);
      item.sprite = image->sprite();
      item.frame = image->frame();
      item.color = image->drawColor();
      list.items.push_back(std::move(item));
    }
    if (const auto* label = o.get<Label>(); label && label->visible() && !label->text().empty() && label->color().a > 0) {
      DrawItem item = screenItem(DrawItem::Kind::Text, o, r);
      item.text = label->text();
      item.fontSize = label->fontSize() * node.frame.scale.y;
      item.align = label->align();
      item.color = label->color();
      list.items.push_back(std::move(item));
    }
  }
}

DrawList buildDrawList(World& world) {
  DrawList list;
  collectSprites(world, list);
  collectUi(world, list);
  return list;
}

}  // namespace vx
