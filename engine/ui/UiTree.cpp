/*
 * Flattens the active objects under the outermost canvases into one draw-ordered list, working out
 * each frame from its parent's on the way down.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace vx {
namespace {

// A nested canvas is reached by the walk from its outer one; starting from it as well would list
// its objects twice.
bool insideAnotherCanvas(const Object& o) {
  for (const Object* p = o.parent(); p; p = p->parent())
    if (p->get<Canvas>()) return true;
  return false;
}

// An inactive object ends its whole branch. One with neither canvas nor layout hands its parent's
// frame on unchanged.
void walk(Object& o, const UiFrame& parentFrame, std::vector<UiNode>& out) {
  if (o.isDestroyed() || !o.activeSelf()) return;
  UiFrame frame = parentFrame;
  if (const auto* canvas = o.get<Canvas>()) frame = canvas->frame();
  else if (const auto* layout = o.get<RectLayout>()) frame = layout->placeIn(parentFrame);
  out.push_back({&o, frame});
  for (auto* child : o.children()) walk(*child, frame, out);
}

}  // namespace

std::vector<UiNode> collectUiNodes(World& world) {
  std::vector<Canvas*> roots;
  for (auto* canvas : world.findComponents<Canvas>())
    if (!insideAnotherCanvas(canvas->object())) roots.push_back(canvas);
  // Stable, so with orders 1, 0, 1 the two 1s stay as found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  std::vector<UiNode> out;
  for (auto* canvas : roots) {
    const UiFrame frame = canvas->frame();
    walk(canvas->object(), frame, out);
  }
  return out;
}

}  // namespace vx
