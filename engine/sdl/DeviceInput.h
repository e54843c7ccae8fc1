#pragma once
// Turns what SDL reports into the input model's raw events: keys by position, every joystick
// and gamepad SDL sees (plugged in before or during the run), the mouse and touches.
//
// Gamepads SDL knows (it has a mapping for them) report on the standard layout of
// engine/input/Gamepad.h: fire is button 0 (the south face button), back and start are 8 and 9,
// the left stick and the d-pad feed the named axes. Other joysticks report their own button
// and axis numbers, with their first hat as the d-pad axes. A device takes the first free
// slot, so unplugging one pad leaves the others where they were.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_joystick.h>

#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Pointer.h"
#include "engine/sdl/Viewport.h"

namespace vx {
class Input;
}

namespace vx::sdl {

class DeviceInput {
 public:
  explicit DeviceInput(Input& input);
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  // Queues what the event means for the input model; false when it is not input.
  bool handle(const SDL_Event& event);

  // Where pointers land: drawable pixels per window point (high-DPI screens have 2), the
  // drawable size and the game's rectangle in it.
  void setMapping(Vec2 pixelsPerPoint, Vec2 drawableSize, const Viewport& viewport);
  // A point in drawable pixels as the input model's pointer position: pixels of the game's
  // rectangle, origin bottom-left, y up.
  Vec2 toPointer(Vec2 drawable) const;

  // Some touch screen is attached.
  static bool touchScreenPresent();
  int connectedPads() const { return static_cast<int>(pads_.size()); }
  // Both motors of the pad in that slot at `strength` (0..1) for a while; false where the pad
  // has no motors.
  bool rumble(int slot, float strength, int milliseconds);

 private:
  struct Pad {
    int slot = 0;
    SDL_GameController* controller = nullptr;  // set for gamepads SDL has a mapping for
    SDL_Joystick* joystick = nullptr;          // the device itself
    bool dpad[4] = {false, false, false, false};  // up, down, left, right
  };

  void deviceAdded(int deviceIndex);
  void deviceRemoved(SDL_JoystickID id);
  Pad* padOf(SDL_JoystickID id);
  int freeSlot() const;
  void padButton(Pad& pad, int button, bool down);
  void padAxis(const Pad& pad, int axis, float value);
  void dpadFromButtons(Pad& pad);
  void pointer(int id, PointerAction action, Vec2 drawable);
  int fingerPointer(SDL_FingerID finger, bool allocate);

  Input& input_;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_FingerID, int> fingers_;  // touch fingers as pointer ids 1, 2, ...
  bool mouseDown_ = false;
  Vec2 pixelsPerPoint_{1, 1};
  Vec2 drawable_{1280, 720};
  Viewport viewport_{{0, 0, 1280, 720}, 1, true};
};

// Raw SDL axis values (-32768..32767) as -1..1.
float axisValue(Sint16 raw);
// A gamepad button of SDL's mapping as the standard layout's button number; -1 for none.
int standardButton(SDL_GameControllerButton button);
// A gamepad axis of SDL's mapping as the standard layout's axis number; -1 for none.
int standardAxis(SDL_GameControllerAxis axis);

}  // namespace vx::sdl
