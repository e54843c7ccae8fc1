#pragma once
// Frame animation driven by named parameters. An Animator holds a table of states; each
// names a sprite sheet (or a frame range of one), a speed and whether it loops, and may list
// conditions on the parameters. Every frame (AnimatorSystem, after the behaviours' updates)
// the first state whose conditions all hold is chosen; when that choice changes, the animator
// switches to it and plays it from the start. play() switches by hand; the state then stays
// until the conditions choose differently. The current frame goes to the object's Sprite (or
// any FrameTarget, such as a UI image). Time is game time: a time scale of 0 freezes it.
//
// States as JSON (loadStates):
//   { "states": [
//     { "name": "idle", "sprite": "tank_p1", "fps": 8,
//       "when": [ { "param": "isMoving", "value": false } ] },
//     { "name": "level2", "sprite": "tank_p1", "first": 2, "frames": 2,
//       "when": [ { "param": "tankLevel", "op": ">=", "value": 2 } ] },
//     { "name": "appear", "sprite": "spawn", "loop": false, "next": "idle" } ] }
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace vx {

class SpriteLibrary;

struct AnimCondition {
  enum class Op { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };
  std::string parameter;
  Op op = Op::Equal;
  int value = 1;  // bool parameters read as 0 and 1

  bool holds(int actual) const;
};

struct AnimState {
  std::string name;
  std::string sprite;      // sheet in the art manifest
  int firstFrame = 0;
  int frameCount = 0;      // 0: the rest of the sheet from firstFrame
  float fps = 0;           // 0: the sheet's own fps
  bool loop = true;
  std::string next;        // a non-looping state goes here when it ends ("" holds the last frame)
  std::vector<AnimCondition> when;  // all must hold; an empty list always holds
};

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::vector<AnimState> states) { setStates(std::move(states)); }

  void setStates(std::vector<AnimState> states);
  void addState(AnimState state);
  // Replaces the table with states read from JSON (format above); false (logged) if malformed.
  bool loadStates(std::string_view json);
  const std::vector<AnimState>& states() const { return states_; }

  void setBool(std::string_view name, bool value) { setInt(name, value ? 1 : 0); }
  bool getBool(std::string_view name) const { return getInt(name) != 0; }
  void setInt(std::string_view name, int value);
  int getInt(std::string_view name) const;  // 0 when never set

  // Switches to the named state from its start; false (logged) if there is none.
  bool play(std::string_view state);
  // The current state's name; empty before there are states.
  const std::string& currentState() const;
  // Plays of the current state so far: 0 at its start, 1.0 after one full play; it keeps
  // growing past 1 (a looping state's second play ends at 2). A still state stays at 0.
  float normalizedTime() const;
  // The sheet and frame being shown.
  const std::string& spriteName() const;
  int frame() const;

  // Moves the animation on by `seconds` of game time and shows the frame. The AnimatorSystem
  // calls it once a frame; tests may call it directly.
  void advance(float seconds);

 protected:
  void attached() override;

 private:
  int choose() const;        // index of the first state whose conditions hold, or -1
  void enter(int index);
  int framesOf(const AnimState& s) const;
  float fpsOf(const AnimState& s) const;
  const SpriteLibrary* library() const;
  void show();

  std::vector<AnimState> states_;
  bool attachedToWorld_ = false;  // show() and the manifest need the object
  std::map<std::string, int, std::less<>> params_;
  int current_ = -1;
  int lastChoice_ = -1;
  double time_ = 0;  // seconds in the current state (double: summed over many frames)
};

// Advances every live animator once a frame, after the behaviours' updates and the timers,
// so parameters set during the frame show in the same frame.
class AnimatorSystem : public Service {
 public:
  ServicePhase phase() const override { return ServicePhase::Animation; }
  void add(Animator* animator) { animators_.emplace_back(animator); }
  void lateFrame(World& world) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace vx
