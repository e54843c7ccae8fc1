#pragma once
// The on-screen controls of a level for touch screens: the joystick (player 1's directions),
// the fire button and the pause button, laid out in the margins beside the battlefield as
// children of the input reader's object. They are shown when the device has a touch screen or
// the stored setting "touch_controls" is 1, and built hidden otherwise.
class Controller;
namespace vx {
class Object;
class World;
}  // namespace vx

namespace player_controls {

bool wanted(vx::World& world);
// Builds the controls under the controller's object and hands it the fire and pause buttons.
// Returns their root object.
vx::Object* addPlayerControls(vx::World& world, Controller& controller);

}  // namespace player_controls
