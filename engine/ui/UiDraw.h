#pragma once
// The UI's part of the draw list, and the whole frame's list.
#include <vector>

#include "engine/render/DrawList.h"

namespace vx {

class World;
struct SelectionFrameStyle;

// Appends the visible images and labels of the UI in draw order (screen space), and the
// selection frame right after the selected control's own items.
void collectUi(World& world, DrawList& list);

// The items of a list that mark `selected` as the selection (what tests and tools look for).
std::vector<const DrawItem*> selectionFrameItems(const DrawList& list, const Object* selected, const SelectionFrameStyle& style);

// Everything to draw this frame: world sprites sorted, then the UI on top.
DrawList buildDrawList(World& world);

}  // namespace vx
