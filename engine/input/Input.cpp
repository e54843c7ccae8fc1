/*
 * Turns queued raw events into the state of one frame and answers the game's questions about it.
 * beginFrame ends the last frame's edges, retries the pointer events that had to wait, then hands
 * each queued event to the taps and to apply, which updates keys, joysticks, touches or text. A
 * touch step that cannot show in the current frame goes from applyPointer to wait and comes back
 * through heldPointers_ in the next beginFrame. Queries read this state, and those for keys,
 * buttons and axes first check heldBack_.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vx {
namespace {

// The index goes into a std::bitset, whose operator[] checks no bounds, so both ends are tested
// before use.
bool validKey(Key k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < kKeyCount; }
bool validButton(int b) { return b >= 0 && b < kJoystickButtons; }
size_t keyIndex(Key k) { return static_cast<size_t>(k); }

}  // namespace

Input::Input(World& /*world*/) {}

void Input::queue(InputEvent event) { queued_.push_back(std::move(event)); }

void Input::beginFrame(World& world) {
  // Must come before the poller: what was queued since the last frame is dropped, and the poller's
  // own events stay.
  if (onlyPolled_) queued_.clear();
  if (poller_) World::guarded("input poller", [&] { poller_(*this, world.time().frameCount); });

  keys_.newFrame();
  typed_.clear();
  focusLost_ = false;
  for (auto& j : joysticks_) j.buttons.newFrame();
  // An ended touch stays listed for one frame so the game can see it. It goes before the retries
  // below, so a waiting Down of the same id can begin a new touch.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = {};
  }

  // Touch events held back last frame go first, then this frame's, in arrival order.
  // (Swapped with lists kept for the purpose, so a frame's input allocates nothing.)
  heldPointers_.swap(waiting_);
  // applyPointer makes an event wait if its id is already in waiting_, so the list must be empty
  // before the retries. Down, Up, Down of one id in a single frame thus shows as began, ended,
  // began over three frames.
  waiting_.clear();
  for (const auto& p : heldPointers_)
    if (!applyPointer(p)) wait(p);
  heldPointers_.clear();

  // Anything a tap or the pointer sink queues from here on lands in queued_, not in the list being
  // walked, and is applied next frame.
  applying_.swap(queued_);
  queued_.clear();
  for (const auto& e : applying_) {
    for (const auto& tap : taps_) tap(world.time().frameCount, e);
    apply(e);
  }
  applying_.clear();
}

void Input::apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
      if (validKey(e.key)) keys_.down(keyIndex(e.key));
      break;
    case Kind::KeyUp:
      if (validKey(e.key)) keys_.up(keyIndex(e.key));
      break;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
    case Kind::Axis:
    case Kind::Connect:
    case Kind::Disconnect:
      applyJoystick(e);
      break;
    case Kind::Pointer:
      // The sink hears the event on arrival, even if the touch has to wait, and is not called
      // again on the retry.
      if (pointerSink_) World::guarded("pointer sink", [&] { pointerSink_(e.pointer); });
      if (!applyPointer(e.pointer)) wait(e.pointer);
      break;
    case Kind::FocusLost:
      releaseEverything();
      focusLost_ = true;
      break;
    case Kind::Text:
      typed_ += e.text;
      break;
  }
}

void Input::applyJoystick(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  Joystick* j = slot(e.joystick);
  if (!j) {
    log::warn("input: joystick ", e.joystick, " is out of range 1..", kMaxJoysticks);
    return;
  }
  // Handled before the connected check because it is the one event a free slot accepts.
  if (e.kind == Kind::Connect) {
    // A new device in an occupied slot starts clean, like any fresh device.
    j->buttons.releaseAll();
    j->axes.fill(0);
    j->connected = true;
    j->name = e.name;
    log::info("input: joystick ", e.joystick, " connected: '", e.name, "'");
    return;
  }
  if (!j->connected) {
    // Late events of an unplugged pad must not leave a button stuck down.
    log::warn("input: joystick ", e.joystick, " is not connected; event dropped");
    return;
  }
  switch (e.kind) {
    case Kind::Disconnect:
      // Buttons that were held get a released edge, which still reads true this frame although the
      // slot is now free.
      j->buttons.releaseAll();  // a player on an unplugged pad stops and stops firing
      j->axes.fill(0);
      j->connected = false;
      j->name.clear();
      log::info("input: joystick ", e.joystick, " disconnected");
      break;
    case Kind::ButtonDown:
      if (validButton(e.index)) j->buttons.down(static_cast<size_t>(e.index));
      break;
    case Kind::ButtonUp:
      if (validButton(e.index)) j->buttons.up(static_cast<size_t>(e.index));
      break;
    case Kind::Axis:
      // Clamping would let NaN through, so any value that is not finite becomes 0; 1.5 becomes 1.
      if (e.index >= 0 && e.index < kJoystickAxes)
        j->axes[static_cast<size_t>(e.index)] = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
      break;
    default:
      break;
  }
}

// True means the event is done with, even if it was ignored; false means the caller must pass it
// to wait.
bool Input::applyPointer(const PointerEvent& e) {
  // Once an id waits, its later events wait behind it so their order holds.
  for (const auto& w : waiting_)
    if (w.id == e.id) return false;
  Touch* t = touchById(e.id);
  switch (e.action) {
    case PointerAction::Down:
      if (!t) {
        // Touches that ended this frame still take up room. When the list is full the Down is
        // dropped, and the later events of that finger find no touch and are ignored too.
        if (touches_.size() < kMaxTouches) touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
        return true;
      }
      if (t->phase == TouchPhase::Ended) return false;  // lifted and put down again: next frame
      [[fallthrough]];                                   // a second down is just a move
    case PointerAction::Move:
      if (!t || t->phase == TouchPhase::Ended) return true;  // hover, or after the lift
      // Moves within a frame add up: x going 10, 13, 15 gives a delta of 3 + 2 = 5.
      t->delta = t->delta + (e.position - t->position);
      t->position = e.position;
      // Began outlasts moves in its first frame, or the game would miss the start of the touch.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    case PointerAction::Up:
      if (!t || t->phase == TouchPhase::Ended) return true;
      // A tap inside one frame is still seen as began in this frame and ended in the next.
      if (t->phase == TouchPhase::Began) return false;
      t->delta = t->delta + (e.position - t->position);
      t->position = e.position;
      t->phase = TouchPhase::Ended;
      return true;
  }
  return true;
}

void Input::wait(const PointerEvent& e) {
  // Waiting ids belong to held touches, so there are at most kMaxTouches of them.
  PointerEvent* last = nullptr;
  // With four events waiting for an id, a fifth overwrites the newest of them, so the earlier ones
  // keep their order.
  size_t waitingForId = 0;
  for (auto& w : waiting_)
    if (w.id == e.id) {
      last = &w;
      ++waitingForId;
    }
  // Full: the newest event stands for the last one, so the touch still ends where it should.
  if (last && waitingForId >= kMaxWaitingPerTouch) *last = e;
  else waiting_.push_back(e);
}

void Input::releaseEverything() {
  keys_.releaseAll();
  for (auto& j : joysticks_) j.buttons.releaseAll();
  for (const auto& t : touches_) {
    // A touch that has not ended but has events waiting already has its lift among them, so it
    // gets no second one.
    const bool liftWaits = std::any_of(waiting_.begin(), waiting_.end(), [&](const PointerEvent& w) { return w.id == t.id; });
    if (t.phase == TouchPhase::Ended || liftWaits) continue;
    const PointerEvent up{PointerAction::Up, t.id, t.position};
    if (pointerSink_) World::guarded("pointer sink", [&] { pointerSink_(up); });
    waiting_.push_back(up);
  }
  // Lift what can be lifted now; a touch that only began this frame ends next frame.
  std::vector<PointerEvent> lifts = std::move(waiting_);
  // A moved-from vector need not be empty, and applyPointer would hold back every id still in it.
  waiting_.clear();
  for (const auto& p : lifts)
    if (!applyPointer(p)) wait(p);
}

// ---------------------------------------------------------------- queries

bool Input::held(Key key) const { return !heldBack_ && validKey(key) && keys_.held(keyIndex(key)); }
bool Input::pressed(Key key) const { return !heldBack_ && validKey(key) && keys_.pressed(keyIndex(key)); }
bool Input::released(Key key) const { return !heldBack_ && validKey(key) && keys_.released(keyIndex(key)); }

bool Input::anyKeyPressed() const {
  if (heldBack_) return false;
  if (keys_.anyPressed()) return true;
  return std::any_of(joysticks_.begin(), joysticks_.end(), [](const Joystick& j) { return j.buttons.anyPressed(); });
}

// Shared checks for held, pressed and released, chosen by member pointer. JoystickButton::none()
// has button -1 and so reads false.
bool Input::anyJoystick(const JoystickButton& b, bool (ButtonStates<kJoystickButtons>::*test)(size_t) const) const {
  if (heldBack_ || !validButton(b.button)) return false;
  const auto i = static_cast<size_t>(b.button);
  if (b.joystick == kAnyJoystick)
    return std::any_of(joysticks_.begin(), joysticks_.end(), [&](const Joystick& j) { return (j.buttons.*test)(i); });
  const Joystick* j = slot(b.joystick);
  return j && (j->buttons.*test)(i);
}

bool Input::held(JoystickButton b) const { return anyJoystick(b, &ButtonStates<kJoystickButtons>::held); }
bool Input::pressed(JoystickButton b) const { return anyJoystick(b, &ButtonStates<kJoystickButtons>::pressed); }
bool Input::released(JoystickButton b) const { return anyJoystick(b, &ButtonStates<kJoystickButtons>::released); }

bool Input::connected(int joystick) const {
  const Joystick* j = slot(joystick);
  return j && j->connected;
}

const std::string& Input::joystickName(int joystick) const {
  // Static, so the returned reference stays good after the call.
  static const std::string kNone;
  const Joystick* j = slot(joystick);
  return j ? j->name : kNone;
}

std::vector<std::string> Input::joystickNames() const {
  int last = 0;
  // Pads in slots 1 and 3 make last 3, so the list has three names with "" in the middle; with no
  // pads it is empty.
  for (int n = 1; n <= kMaxJoysticks; ++n)
    if (connected(n)) last = n;
  std::vector<std::string> names;
  for (int n = 1; n <= last; ++n) names.push_back(joystickName(n));
  return names;
}

float Input::rawAxis(int joystick, int axisIndex) const {
  const Joystick* j = slot(joystick);
  if (heldBack_ || !j || axisIndex < 0 || axisIndex >= kJoystickAxes) return 0;
  return j->axes[static_cast<size_t>(axisIndex)];
}

bool Input::rumble(int joystick, float strength, int milliseconds) const {
  if (!connected(joystick) || !rumbler_ || milliseconds <= 0) return false;
  return rumbler_(joystick, std::clamp(strength, 0.0f, 1.0f), milliseconds);
}

float Input::axis(std::string_view name) const {
  if (!axisMap_.has(name)) {
    // emplace reports true only for the first insertion, so an axis read every frame does not
    // flood the log.
    if (unknownAxesLogged_.emplace(name).second) log::warn("input: no axis named '", name, "'");
    return 0;
  }
  float best = 0;
  auto consider = [&best](float v) {
    // Compares size but keeps the sign: -0.4 and 1 give 1. On a tie the earlier binding stays, so
    // -1 then 1 gives -1.
    if (std::fabs(v) > std::fabs(best)) best = v;
  };
  for (const AxisBinding& b : axisMap_.bindings(name)) {
    const float sign = b.invert ? -1.0f : 1.0f;
    if (b.joystick == kAnyJoystick)
      for (int n = 1; n <= kMaxJoysticks; ++n) consider(sign * rawAxis(n, b.axis));
    else
      consider(sign * rawAxis(b.joystick, b.axis));
  }
  return best;
}

// The pointer leads into touches_, so it must not be kept past the next beginFrame.
const Touch* Input::findTouch(int id) const {
  for (const auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

Touch* Input::touchById(int id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

// Joystick 1 is index 0 and joystick 8 is index 7. kAnyJoystick (0) gives nullptr, so callers that
// accept it handle it first.
Input::Joystick* Input::slot(int joystick) {
  if (joystick < 1 || joystick > kMaxJoysticks) return nullptr;
  return &joysticks_[static_cast<size_t>(joystick - 1)];
}

const Input::Joystick* Input::slot(int joystick) const {
  if (joystick < 1 || joystick > kMaxJoysticks) return nullptr;
  return &joysticks_[static_cast<size_t>(joystick - 1)];
}

}  // namespace vx
