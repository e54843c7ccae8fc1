#pragma once
// The UI's part of the draw list, and the whole frame's list.
#include "engine/render/DrawList.h"

namespace vx {

class World;

// Appends the visible images and labels of the UI in draw order (screen space).
void collectUi(World& world, DrawList& list);

// Everything to draw this frame: world sprites sorted, then the UI on top.
DrawList buildDrawList(World& world);

}  // namespace vx
