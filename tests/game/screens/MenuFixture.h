/*
 * Loads a scene into the test world, feeds it key and pad events, and reads the outcome back by
 * object name. Events are only queued, so each helper that sends one also steps a frame to have it
 * handled. Lookups of a missing object do not fail by themselves: they give null, false or a
 * placeholder text.
 */
#pragma once
// The game's world at a menu scene, driven by keys and pads as a player would.
#include <string>

#include "../GameWorldFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/ScreenLayout.h"

namespace game_test {

struct MenuWorld : GameWorld {
  MenuWorld() : GameWorld(7) {}

  void start(const std::string& scene) {
    ASSERT_TRUE(world->loadSceneNow(scene));
    frames(2);
  }
  void frames(int n) { world->stepFrames(n); }
  // A key pushed and let go again, a frame each.
  void tap(vx::Key key) {
    input().queue(vx::InputEvent::keyDown(key));
    frames(1);
    input().queue(vx::InputEvent::keyUp(key));
    frames(1);
  }
  void padTap(int button, int joystick = 1) {
    input().queue(vx::InputEvent::buttonDown(joystick, button));
    frames(1);
    input().queue(vx::InputEvent::buttonUp(joystick, button));
    frames(1);
  }
  vx::Input& input() { return world->service<vx::Input>(); }
  vx::UiSystem& ui() { return world->service<vx::UiSystem>(); }
  std::string selectedName() {
    vx::Object* o = ui().selected();
    return o ? o->name() : "";
  }
  vx::Object* find(const std::string& name) {
    // Returns the first match in world order, hidden objects included. Destroyed ones are skipped
    // because they can still be in the list.
    for (const auto& o : world->objects())
      if (!o->isDestroyed() && o->name() == name) return o.get();
    return nullptr;
  }
  std::string textOf(const std::string& name) {
    auto* l = game::ScreenLayout::labelOf(find(name));
    // The placeholder makes a failed comparison say that the label was missing.
    return l ? l->text() : "<no label>";
  }
  bool shown(const std::string& name) {
    vx::Object* o = find(name);
    return o && o->activeInHierarchy();
  }
};

}  // namespace game_test
