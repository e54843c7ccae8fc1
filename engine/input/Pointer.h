#pragma once
// Pointers: fingers on a touch screen and the mouse's left button (always pointer id 0).
// Positions are screen pixels with the origin at the bottom-left corner, y growing upward
// (the UI counts from the top; engine/ui/PointerRouting.h turns one into the other).
#include "engine/core/Math.h"

namespace vx {

inline constexpr int kMousePointer = 0;  // touch screens number their fingers from 1

enum class PointerAction { Down, Move, Up };

// One raw pointer event, as the UI receives it.
struct PointerEvent {
  PointerAction action = PointerAction::Down;
  int id = kMousePointer;
  Vec2 position;

  bool operator==(const PointerEvent&) const = default;
};

// What a touch did during this frame.
enum class TouchPhase {
  Began,       // went down this frame
  Moved,       // was down before and moved this frame
  Stationary,  // was down before and did not move
  Ended,       // lifted this frame; gone next frame
};

struct Touch {
  int id = kMousePointer;
  Vec2 position;  // latest position this frame
  Vec2 delta;     // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace vx
