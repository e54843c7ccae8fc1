#pragma once
// Where a UI object sits: a rectangle placed in its parent's rectangle (the screen, for the
// children of a canvas). Screen space throughout: pixels, origin top-left, y growing downward.
//   anchorMin / anchorMax  fractions of the parent's rectangle, (0, 0) its top-left: the anchor box
//   pivot                  fraction of this rectangle that is its reference point
//   offset                 from the pivot's place in the anchor box to the pivot, canvas units
//   size                   added to the anchor box's size, canvas units (equal anchors: the size)
// The object's local scale (x, y) shrinks or grows the rectangle about its pivot, children
// included; its transform position and rotation are not used by the UI.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace vx {

class Object;

// A laid-out rectangle and the scale of what is inside it (screen pixels per canvas unit).
struct UiFrame {
  Rect rect;
  Vec2 pivot;          // the pivot's screen point
  Vec2 scale{1, 1};
};

class RectLayout : public Component {
 public:
  RectLayout() = default;
  // A fixed-size rectangle with its pivot at `offset` from an anchor point of the parent.
  RectLayout(Vec2 size, Vec2 offset = {}, Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f})
      : anchorMin_(anchor), anchorMax_(anchor), pivot_(pivot), size_(size), offset_(offset) {}
  // Fills the parent's rectangle, less `inset` canvas units on every side.
  void stretch(float inset = 0);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
  void setAnchor(Vec2 point) { setAnchors(point, point); }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  Vec2 size() const { return size_; }
  void setSize(Vec2 units) { size_ = units; }
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 units) { offset_ = units; }

  // Computed now from the tree (cheap; nothing is cached).
  UiFrame frame() const;
  Rect rect() const { return frame().rect; }
  // Screen corners: top-left, top-right, bottom-right, bottom-left.
  std::array<Vec2, 4> corners() const;
  // A screen point as canvas units from the pivot (y down), and back.
  Vec2 screenToLocal(Vec2 screen) const;
  Vec2 localToScreen(Vec2 local) const;

  // The pivot's screen point; setting it changes the offset so the pivot lands there.
  Vec2 screenPosition() const { return frame().pivot; }
  void setScreenPosition(Vec2 screen);
  void moveByPixels(Vec2 pixels);

  // The layout maths: this rectangle inside a parent frame.
  UiFrame placeIn(const UiFrame& parent) const;
  // The frame an object's children are laid out in: its canvas's screen, its layout's
  // rectangle, or (for an object with neither) its parent's frame.
  static UiFrame frameOf(const Object& object);

 private:
  UiFrame parentFrame() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_{100, 100};
  Vec2 offset_{0, 0};
};

}  // namespace vx
