#pragma once
// Held / pressed / released for a fixed set of buttons, exact per frame: a press and a
// release inside one frame show as both pressed and released, with the button not held.
#include <bitset>
#include <cstddef>

namespace vx {

template <size_t N>
class ButtonStates {
 public:
  static constexpr size_t size = N;

  // Start of a frame: last frame's edges are over.
  void newFrame() {
    pressed_.reset();
    released_.reset();
  }
  void down(size_t i) {
    if (held_[i]) return;  // key repeat and duplicates are not new presses
    held_[i] = true;
    pressed_[i] = true;
  }
  void up(size_t i) {
    if (!held_[i]) return;
    held_[i] = false;
    released_[i] = true;
  }
  void releaseAll() {
    released_ |= held_;
    held_.reset();
  }

  bool held(size_t i) const { return held_[i]; }
  bool pressed(size_t i) const { return pressed_[i]; }
  bool released(size_t i) const { return released_[i]; }
  bool anyPressed() const { return pressed_.any(); }

 private:
  std::bitset<N> held_, pressed_, released_;
};

}  // namespace vx
