/*
 * Turns the laid-out UI nodes into draw items: a box or sprite for an image, then text for a
 * label, then the selection frame if the node is the selected control. buildDrawList puts the
 * world's sprites in the same list first. The frame's items carry the control as their source,
 * which is how selectionFrameItems finds them again.
 */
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

// The mark of the selected control: its picture around the control's rectangle, or four bars.
void addSelectionFrame(const SelectionFrameStyle& style, const Object& source, const UiNode& node, DrawList& list) {
  const Vec2 pad{style.padding * node.frame.scale.x, style.padding * node.frame.scale.y};
  const Rect& r = node.frame.rect;
  // Padding is in canvas units and grows the rectangle on both sides: padding 4 at scale 2 turns
  // 100 by 40 at (50, 50) into 116 by 56 at (42, 42).
  const Rect outer{r.x - pad.x, r.y - pad.y, r.w + 2 * pad.x, r.h + 2 * pad.y};
  if (!style.sprite.empty()) {
    DrawItem item = screenItem(DrawItem::Kind::Sprite, source, outer);
    item.sprite = style.sprite;
    item.color = style.color;
    list.items.push_back(std::move(item));
    return;
  }
  const float tx = style.thickness * node.frame.scale.x, ty = style.thickness * node.frame.scale.y;
  // Top, bottom, left and right, drawn inward from the outer edge.
  const Rect bars[4] = {{outer.x, outer.y, outer.w, ty},
                        {outer.x, outer.bottom() - ty, outer.w, ty},
                        {outer.x, outer.y, tx, outer.h},
                        {outer.right() - tx, outer.y, tx, outer.h}};
  for (const Rect& bar : bars) {
    DrawItem item = screenItem(DrawItem::Kind::Box, source, bar);
    item.color = style.color;
    list.items.push_back(std::move(item));
  }
}

}  // namespace

// Nothing in the list labels an item as part of the frame, so it is told by its look: the style's
// sprite, or a plain box when the style has none. A control with a plain box picture then yields
// five boxes, its own and the four bars, and the last four are kept. The pointers are for use
// while the list stands unchanged.
std::vector<const DrawItem*> selectionFrameItems(const DrawList& list, const Object* selected, const SelectionFrameStyle& style) {
  std::vector<const DrawItem*> out;
  if (!selected) return out;
  const auto items = list.itemsOf(selected);
  for (const DrawItem* item : items) {
    const bool frameLike = style.sprite.empty() ? item->kind == DrawItem::Kind::Box : item->sprite == style.sprite;
    if (frameLike) out.push_back(item);
  }
  // The object's own picture comes first when it is a plain box; the frame is what follows it.
  if (style.sprite.empty() && out.size() > 4) out.erase(out.begin(), out.end() - 4);
  return out;
}

void collectUi(World& world, DrawList& list) {
  UiSystem& ui = world.service<UiSystem>();
  const Vec2 screen = ui.screenSize();
  // Null when the frame is hidden, so no node matches it below.
  const Object* selected = ui.selectionFrame().shown ? ui.selected() : nullptr;
  // With a camera, the list keeps the screen size it already has.
  if (!list.hasCamera) list.screenSize = screen;
  const Rect onScreen{0, 0, screen.x, screen.y};
  for (const auto& node : collectUiNodes(world)) {
    const Object& o = *node.object;
    const Rect& r = node.frame.rect;
    // A skipped node gets no selection frame either, even if it is the selected control.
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
      // Text follows the vertical scale alone: size 24 at scale 1.5 is drawn at 36.
      item.fontSize = label->fontSize() * node.frame.scale.y;
      item.align = label->align();
      item.color = label->color();
      list.items.push_back(std::move(item));
    }
    // Over the selected control's own picture and text, under its children.
    if (&o == selected) addSelectionFrame(ui.selectionFrame(), o, node, list);
  }
}

DrawList buildDrawList(World& world) {
  DrawList list;
  collectSprites(world, list);
  collectUi(world, list);
  return list;
}

}  // namespace vx
