/*
 * Translates SDL events into the queue of the Input it was built with. handle is the entry: it
 * finds the open pad or the finger's pointer id and converts numbers and positions before
 * queueing. Pads come and go through deviceAdded and deviceRemoved, which keep pads_ keyed by
 * SDL's instance id while the input model sees slots from 1. Pointer positions depend on the last
 * setMapping call. Rumble runs the other way, from the Input to the device, through a callback set
 * in the constructor.
 */
#include "engine/sdl/DeviceInput.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/sdl/KeyMap.h"

namespace vx::sdl {

// -32768 / 32767 falls just below -1, hence the clamp; 32767 gives exactly 1.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

int standardButton(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return pad::South;
    case SDL_CONTROLLER_BUTTON_B: return pad::East;
    case SDL_CONTROLLER_BUTTON_X: return pad::West;
    case SDL_CONTROLLER_BUTTON_Y: return pad::North;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return pad::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return pad::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return pad::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return pad::RightStick;
    case SDL_CONTROLLER_BUTTON_BACK: return pad::BackButton;
    case SDL_CONTROLLER_BUTTON_START: return pad::Start;
    case SDL_CONTROLLER_BUTTON_GUIDE: return pad::Guide;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad::DpadRight;
    // Extra buttons (share, paddles, touchpad press) follow the standard ones.
    case SDL_CONTROLLER_BUTTON_MISC1: return 15;
    case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
    case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
    case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
    case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
    default: return -1;
  }
}

// handle takes every number from pad::LeftTrigger up as a trigger and cuts it at 0, so the stick
// axes have to be numbered below it.
int standardAxis(SDL_GameControllerAxis axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return pad::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return pad::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return pad::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return pad::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return pad::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return pad::RightTrigger;
    default: return -1;
  }
}

// The callback holds `this`, so it must not outlive the object; the Input must outlive it in turn,
// as the destructor still calls it.
DeviceInput::DeviceInput(Input& input) : input_(input) {
  input_.setRumbler([this](int slot, float strength, int ms) { return rumble(slot, strength, ms); });
}

// The rumbler goes first, so no rumble can reach a closed device. Closing a controller also closes
// the joystick it opened, so each pad gets one close call, not two.
DeviceInput::~DeviceInput() {
  input_.setRumbler(nullptr);
  for (auto& [id, pad] : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    else if (pad.joystick) SDL_JoystickClose(pad.joystick);
  }
}

bool DeviceInput::touchScreenPresent() { return SDL_GetNumTouchDevices() > 0; }

void DeviceInput::setMapping(Vec2 pixelsPerPoint, Vec2 drawableSize, const Viewport& viewport) {
  pixelsPerPoint_ = pixelsPerPoint;
  drawable_ = drawableSize;
  viewport_ = viewport;
}

// Flips y: in an area 720 high, a game y of 100 becomes 620.
Vec2 DeviceInput::toPointer(Vec2 drawable) const {
  const Vec2 game = viewport_.toGame(drawable);
  return {game.x, viewport_.area.h - game.y};
}

bool DeviceInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held is held; repeats are not presses
      const auto key = keyFromScancode(e.key.keysym.scancode);
      if (!key) return true;
      input_.queue(e.type == SDL_KEYDOWN ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key));
      return true;
    }
    case SDL_TEXTINPUT:
      input_.queue(InputEvent::typed(e.text.text));
      return true;
    // Here `which` is a device index, good only at this moment; in the removal, button and axis
    // events it is the instance id that keys pads_.
    case SDL_JOYDEVICEADDED:
      deviceAdded(e.jdevice.which);
      return true;
    case SDL_JOYDEVICEREMOVED:
      deviceRemoved(e.jdevice.which);
      return true;
    // SDL reports a mapped gamepad both as a controller and as a raw joystick. The controller test
    // here and its opposite in the joystick cases below let each press through once.
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = padOf(e.cbutton.which); pad && pad->controller) {
        const int b = standardButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (b >= 0) padButton(*pad, b, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = padOf(e.caxis.which); pad && pad->controller) {
        const int a = standardAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
        // Triggers rest at 0 and grow to 1.
        if (a >= 0) padAxis(*pad, a, a >= pad::LeftTrigger ? std::max(0.0f, axisValue(e.caxis.value)) : axisValue(e.caxis.value));
      }
      return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (Pad* pad = padOf(e.jbutton.which); pad && !pad->controller && e.jbutton.button < kJoystickButtons)
        padButton(*pad, e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
      return true;
    case SDL_JOYAXISMOTION:
      // Raw axes 6 and 7 are where the hat goes.
      if (Pad* pad = padOf(e.jaxis.which); pad && !pad->controller && e.jaxis.axis < pad::DpadX)
        padAxis(*pad, e.jaxis.axis, axisValue(e.jaxis.value));
      return true;
    case SDL_JOYHATMOTION:
      // The hat is a set of bits, so a diagonal sets both axes: up-right gives x 1, y -1, and
      // centred gives 0, 0.
      if (Pad* pad = padOf(e.jhat.which); pad && !pad->controller && e.jhat.hat == 0) {
        const Uint8 h = e.jhat.value;
        padAxis(*pad, pad::DpadX, (h & SDL_HAT_RIGHT) ? 1.0f : (h & SDL_HAT_LEFT) ? -1.0f : 0.0f);
        padAxis(*pad, pad::DpadY, (h & SDL_HAT_DOWN) ? 1.0f : (h & SDL_HAT_UP) ? -1.0f : 0.0f);
      }
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can repeat a touch as a mouse event under this id; the finger events already report
      // it, so it would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      pointer(kMousePointer, mouseDown_ ? PointerAction::Down : PointerAction::Up,
              {static_cast<float>(e.button.x) * pixelsPerPoint_.x, static_cast<float>(e.button.y) * pixelsPerPoint_.y});
      return true;
    case SDL_MOUSEMOTION:
      // Moves count only while the button is held; there is no hovering.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      pointer(kMousePointer, PointerAction::Move,
              {static_cast<float>(e.motion.x) * pixelsPerPoint_.x, static_cast<float>(e.motion.y) * pixelsPerPoint_.y});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down gets a new id. A move or lift of a finger not in fingers_, as
      // after a loss of focus, yields -1 and is dropped.
      const int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      const PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                   : e.type == SDL_FINGERUP ? PointerAction::Up
                                                            : PointerAction::Move;
      // SDL gives touches as fractions of the window: 0.25 across a drawable 1280 wide is 320.
      pointer(id, action, {e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y});
      // Released after the Up is queued, so the id stays the finger's to the end and is then free
      // for the next.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The releases may not arrive once focus is gone, so held state is dropped here and later
        // moves wait for a new press.
        mouseDown_ = false;
        fingers_.clear();
        input_.queue(InputEvent::focusLost());
        return true;
      }
      return false;
    default:
      return false;
  }
}

void DeviceInput::deviceAdded(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || pads_.count(id)) return;  // already open (SDL may announce a device twice)
  const int slot = freeSlot();
  if (slot == 0) {
    log::warn("input: more than ", kMaxJoysticks, " joysticks; '", SDL_JoystickNameForIndex(deviceIndex), "' is not used");
    return;
  }
  Pad pad;
  pad.slot = slot;
  // A gamepad that fails to open as a controller is tried as a raw joystick; its controller then
  // stays null, which routes its events to the joystick cases.
  if (SDL_IsGameController(deviceIndex)) {
    pad.controller = SDL_GameControllerOpen(deviceIndex);
    if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
  }
  if (!pad.joystick) pad.joystick = SDL_JoystickOpen(deviceIndex);
  if (!pad.joystick) {
    log::warn("input: cannot open joystick ", deviceIndex, ": ", SDL_GetError());
    return;
  }
  const char* name = pad.controller ? SDL_GameControllerName(pad.controller) : SDL_JoystickName(pad.joystick);
  const std::string deviceName = name ? name : "";
  log::info("input: ", pad.controller ? "gamepad" : "joystick", " '", deviceName, "' in slot ", slot);
  pads_[id] = pad;
  input_.queue(InputEvent::connect(slot, deviceName));
}

// A device that got no slot or failed to open is not in pads_, so its removal queues nothing. The
// slot is free again once the entry is erased.
void DeviceInput::deviceRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // The input model lets go of everything the pad held, so its player stands and stops firing.
  input_.queue(InputEvent::disconnect(it->second.slot));
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  else SDL_JoystickClose(it->second.joystick);
  pads_.erase(it);
}

DeviceInput::Pad* DeviceInput::padOf(SDL_JoystickID id) {
  auto it = pads_.find(id);
  return it == pads_.end() ? nullptr : &it->second;
}

bool DeviceInput::rumble(int slot, float strength, int milliseconds) {
  for (auto& [id, pad] : pads_) {
    if (pad.slot != slot || !pad.joystick) continue;
    if (!SDL_JoystickHasRumble(pad.joystick)) return false;
    // The motors take 16-bit strengths: 0.5 becomes 32767. The strength has to stay within 0..1 to
    // fit.
    const auto motor = static_cast<Uint16>(strength * 0xFFFF);
    return SDL_JoystickRumble(pad.joystick, motor, motor, static_cast<Uint32>(milliseconds)) == 0;
  }
  return false;
}

// With slots 1 and 3 taken the answer is 2; 0 means none is free.
int DeviceInput::freeSlot() const {
  for (int slot = 1; slot <= kMaxJoysticks; ++slot)
    if (std::none_of(pads_.begin(), pads_.end(), [slot](const auto& p) { return p.second.slot == slot; })) return slot;
  return 0;
}

void DeviceInput::padButton(Pad& pad, int button, bool down) {
  input_.queue(down ? InputEvent::buttonDown(pad.slot, button) : InputEvent::buttonUp(pad.slot, button));
  // Only a mapped gamepad's buttons 11-14 are its d-pad; a raw joystick's d-pad is its hat.
  if (pad.controller && button >= pad::DpadUp && button <= pad::DpadRight) {
    pad.dpad[button - pad::DpadUp] = down;
    dpadFromButtons(pad);
  }
}

void DeviceInput::padAxis(const Pad& pad, int axis, float value) {
  input_.queue(InputEvent::axis(pad.slot, axis, value));
}

// Right wins over left and down over up when both are held. Since dpad keeps each button's state,
// letting go of right brings a still held left back.
void DeviceInput::dpadFromButtons(Pad& pad) {
  // The d-pad as axes too, so the named axes see it (y grows downwards, as sticks report).
  const float x = pad.dpad[3] ? 1.0f : pad.dpad[2] ? -1.0f : 0.0f;
  const float y = pad.dpad[1] ? 1.0f : pad.dpad[0] ? -1.0f : 0.0f;
  padAxis(pad, pad::DpadX, x);
  padAxis(pad, pad::DpadY, y);
}

void DeviceInput::pointer(int id, PointerAction action, Vec2 drawable) {
  const Vec2 at = toPointer(drawable);
  switch (action) {
    case PointerAction::Down: input_.queue(InputEvent::pointerDown(id, at)); break;
    case PointerAction::Move: input_.queue(InputEvent::pointerMove(id, at)); break;
    case PointerAction::Up: input_.queue(InputEvent::pointerUp(id, at)); break;
  }
}

// The lowest id not in use: when finger 1 lifts while 2 stays down, the next finger gets 1.
int DeviceInput::fingerPointer(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

}  // namespace vx::sdl
