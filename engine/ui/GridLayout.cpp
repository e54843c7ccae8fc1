/*
 * Lays out a grid by writing anchor, pivot, size and offset into the children's RectLayouts.
 * arrange() first collects the children that take a cell, then sizes the block they form, then
 * places them through cellOf(). Each run overwrites those four values, so changes made to them by
 * hand do not last.
 */
#include "engine/ui/GridLayout.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace vx {

void GridLayout::attached() { world().service<UiSystem>().addGrid(this); }

GridLayout::Cell GridLayout::cellOf(int index, int count) const {
  // With no fixed columns the count becomes the row length; the final 1 keeps an empty grid from
  // dividing by zero.
  const int cols = columns_ > 0 ? columns_ : (count > 0 ? count : 1);
  return {index % cols, index / cols};
}

void GridLayout::arrange() {
  std::vector<RectLayout*> items;
  for (Object* child : object().children())
    if (!child->isDestroyed() && child->activeSelf())
      if (auto* layout = child->get<RectLayout>()) items.push_back(layout);
  const int count = static_cast<int>(items.size());
  if (count == 0) return;
  const int cols = columns_ > 0 ? columns_ : count;  // a short last row keeps the columns' places
  // Rounds up so a partial row counts: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + cols - 1) / cols;
  const Vec2 block{cols * cell_.x + (cols - 1) * spacing_.x, rows * cell_.y + (rows - 1) * spacing_.y};
  const Vec2 anchor{alignX_ == Align::Center ? 0.5f : 0.0f, alignY_ == Align::Center ? 0.5f : 0.0f};
  // Centred, the block starts half its length before the middle: 3 columns of 200 with gaps of 10
  // span 620, so x starts at -310 plus padding.
  const Vec2 start{alignX_ == Align::Center ? padding_.x - block.x / 2 : padding_.x,
                   alignY_ == Align::Center ? padding_.y - block.y / 2 : padding_.y};
  for (int i = 0; i < count; ++i) {
    const Cell c = cellOf(i, count);
    RectLayout& l = *items[static_cast<size_t>(i)];
    l.setAnchor(anchor);
    l.setPivot({0, 0});
    l.setSize(cell_);
    l.setOffset({start.x + c.column * (cell_.x + spacing_.x), start.y + c.row * (cell_.y + spacing_.y)});
  }
}

}  // namespace vx
