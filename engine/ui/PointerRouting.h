#pragma once
// Joins the input model's pointers (mouse and touches) to the UI: every pointer event the
// Input service applies goes to the UiSystem's press, drag and release routing. Runners call
// this once per world. The input model counts y upwards from the bottom; the UI downwards
// from the top of the same screen.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace vx {

inline void routePointersToUi(World& world) {
  UiSystem& ui = world.service<UiSystem>();
  world.service<Input>().setPointerSink([&ui](PointerEvent e) {
    const Vec2 at{e.position.x, ui.screenSize().y - e.position.y};
    switch (e.action) {
      case PointerAction::Down: ui.pointerDown(e.id, at); break;
      case PointerAction::Move: ui.pointerMove(e.id, at); break;
      case PointerAction::Up: ui.pointerUp(e.id, at); break;
    }
  });
}

}  // namespace vx
