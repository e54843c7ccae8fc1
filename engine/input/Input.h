#pragma once
// The input service: keys, joystick buttons, named axes, the joystick list and touches,
// as the game reads them during a frame.
//
// Backends only report raw events (InputEvent.h) through queue(). At the start of every
// frame (beginFrame) the service lets the poller add this frame's events, then applies
// everything queued in order. So during a frame:
//   held      the key or button is down
//   pressed   it went down since the last frame (true in exactly one frame per press)
//   released  it came up since the last frame
// Events queued during a frame count from the next frame on.
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Service.h"
#include "engine/input/AxisMap.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

namespace vx {

class World;

class Input : public Service {
 public:
  ServicePhase phase() const override { return ServicePhase::Input; }
  // Called first in every beginFrame with that frame's number (Time::frameCount); a backend
  // or an InputScript queues the events that arrived for it.
  using Poller = std::function<void(Input&, int64_t frame)>;
  using PointerSink = std::function<void(PointerEvent)>;

  explicit Input(World& world);

  // --- backend side ---
  void queue(InputEvent event);
  void setPoller(Poller poller) { poller_ = std::move(poller); }
  const Poller& poller() const { return poller_; }
  // Each tap sees every event as it is applied, with the frame it belongs to (recording a
  // session: the same events queued at the same frames play it again).
  using Tap = std::function<void(int64_t frame, const InputEvent&)>;
  void addTap(Tap tap) { taps_.push_back(std::move(tap)); }
  // Only the poller's events count; what the devices report is dropped (playing a session back
  // in a window, where a key pressed by the watcher must not change it).
  void setOnlyPolled(bool only) { onlyPolled_ = only; }
  // Receives every pointer event as it is applied, in order (the runner wires the UI here).
  void setPointerSink(PointerSink sink) { pointerSink_ = std::move(sink); }
  // Whether the device has a touch screen (on-screen controls are shown for one).
  void setTouchScreenPresent(bool present) { touchScreen_ = present; }
  // The backend's way to shake a pad: (joystick, strength 0..1, milliseconds) -> whether the
  // pad took it. Without one (headless) nothing rumbles.
  using Rumbler = std::function<bool(int joystick, float strength, int milliseconds)>;
  void setRumbler(Rumbler rumbler) { rumbler_ = std::move(rumbler); }

  // --- keyboard ---
  bool held(Key key) const;
  bool pressed(Key key) const;
  bool released(Key key) const;
  // Some key or joystick button went down this frame (touches do not count).
  bool anyKeyPressed() const;
  // The text typed in this frame (UTF-8), for text fields.
  const std::string& typed() const { return typed_; }
  // The window lost the keyboard since the last frame (the player went to another program).
  bool focusLost() const { return focusLost_; }

  // --- joysticks (numbered 1..kMaxJoysticks; kAnyJoystick asks all of them) ---
  bool held(JoystickButton b) const;
  bool pressed(JoystickButton b) const;
  bool released(JoystickButton b) const;
  bool connected(int joystick) const;
  // The device's name as reported (not trimmed); empty when the slot is free.
  const std::string& joystickName(int joystick) const;
  // Names by slot up to the last connected joystick; a free slot between them is "".
  std::vector<std::string> joystickNames() const;
  // A raw axis as the device reports it, -1..1; 0 for a free slot or a bad index.
  float rawAxis(int joystick, int axis) const;
  // Shakes a connected pad briefly; false when it is not connected, cannot rumble or there is
  // no backend to do it.
  bool rumble(int joystick, float strength, int milliseconds) const;

  // --- named axes ---
  // -1..1, positive right / up. An unknown name reads 0 and is logged once.
  float axis(std::string_view name) const;
  AxisMap& axisMap() { return axisMap_; }

  // --- held back ---
  // While held back, keys, joystick buttons and axes read as untouched (typed text and touches
  // are not held back): something drawn over the game owns them, such as a full-screen ad. The
  // devices' state goes on meanwhile, and menu actions already read this frame stay as read.
  void setHeldBack(bool on) { heldBack_ = on; }
  bool heldBack() const { return heldBack_; }

  // --- touches and the mouse's left button (pointer id 0) ---
  // At most kMaxTouches are held at once (a further finger is ignored until one lifts), and a
  // touch keeps at most kMaxWaitingPerTouch events for later frames: a storm of events for one
  // finger within a frame comes down to where it ends, so the work per event stays constant.
  static constexpr size_t kMaxTouches = 10;
  static constexpr size_t kMaxWaitingPerTouch = 4;
  // Touches of this frame in the order they began, including those that ended this frame.
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const Touch* findTouch(int id) const;
  bool touchScreenPresent() const { return touchScreen_; }

  void beginFrame(World& world) override;

 private:
  struct Joystick {
    bool connected = false;
    std::string name;
    ButtonStates<kJoystickButtons> buttons;
    std::array<float, kJoystickAxes> axes{};
  };

  void apply(const InputEvent& e);
  void applyJoystick(const InputEvent& e);
  // False when the touch must wait for the next frame (one begin or end per id a frame).
  bool applyPointer(const PointerEvent& e);
  void wait(const PointerEvent& e);
  void releaseEverything();
  Joystick* slot(int joystick);
  const Joystick* slot(int joystick) const;
  bool anyJoystick(const JoystickButton& b, bool (ButtonStates<kJoystickButtons>::*test)(size_t) const) const;
  Touch* touchById(int id);

  Poller poller_;
  std::vector<Tap> taps_;
  bool onlyPolled_ = false;
  bool heldBack_ = false;
  PointerSink pointerSink_;
  std::vector<InputEvent> queued_;
  std::vector<PointerEvent> waiting_;  // pointer events held back to the next frame
  std::vector<InputEvent> applying_;   // this frame's events as they are applied
  std::vector<PointerEvent> heldPointers_;
  ButtonStates<kKeyCount> keys_;
  std::array<Joystick, kMaxJoysticks> joysticks_;
  AxisMap axisMap_ = AxisMap::standard();
  mutable std::set<std::string, std::less<>> unknownAxesLogged_;
  std::vector<Touch> touches_;
  bool touchScreen_ = false;
  std::string typed_;
  bool focusLost_ = false;
  Rumbler rumbler_;
};

}  // namespace vx
