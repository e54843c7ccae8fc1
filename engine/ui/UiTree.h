#pragma once
// The UI as it stands now: every active object under the root canvases, in draw order
// (canvases by sorting order, then creation; in each tree a parent before its children,
// children in order), each with its laid-out frame. Drawing, pointer hits and navigation
// all read this one order, so what is drawn on top is what a pointer reaches.
#include <vector>

#include "engine/ui/RectLayout.h"

namespace vx {

class Object;
class World;

struct UiNode {
  Object* object = nullptr;
  UiFrame frame;
};

std::vector<UiNode> collectUiNodes(World& world);

}  // namespace vx
