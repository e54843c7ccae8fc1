#pragma once
// Pointer presses, drags and releases on a UI object, for controls such as an on-screen
// joystick. A behaviour can implement DragHandler itself (class Pad : public Behaviour,
// public DragHandler), or a DragEvents component can carry plain callbacks. A press on the
// object (or on a child that has no handler of its own) owns that pointer until it lifts:
// drags and the release go to the same object even when the pointer has left its rectangle.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

struct DragEvent {
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin top-left, y down
  Vec2 pressPosition;  // where this pointer went down
  Vec2 delta;          // moved since the previous event of this pointer
  bool inside = true;  // the position lies in the object's rectangle
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onPress(const DragEvent&) {}
  virtual void onDrag(const DragEvent&) {}
  virtual void onRelease(const DragEvent&) {}
};

class DragEvents : public Component, public DragHandler {
 public:
  using Callback = std::function<void(const DragEvent&)>;
  Callback pressed, dragged, released;  // any may be empty

  void onPress(const DragEvent& e) override { if (pressed) pressed(e); }
  void onDrag(const DragEvent& e) override { if (dragged) dragged(e); }
  void onRelease(const DragEvent& e) override { if (released) released(e); }
};

}  // namespace vx
