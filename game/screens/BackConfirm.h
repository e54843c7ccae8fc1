#pragma once
// The second-Back rule of the menus and pickers: a first Back shows a message that counts
// down ("... 3.0", "... 2.9", ... "... 0.0", a tenth of a second of game time a step), and a
// second Back while it runs counts. Any other key, or the end of the countdown, lets it go.
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace vx {
class Behaviour;
class Label;
}  // namespace vx

namespace game {

class BackConfirm {
 public:
  bool pending() const { return pending_; }
  // Starts the countdown in `message` (its text then is the message counted after); `expired`
  // runs when it ends with the confirmation still pending.
  void arm(vx::Behaviour& owner, vx::Label* message, float seconds, std::function<void()> expired);
  void clear() { pending_ = false; }

  // "0.0" format: one decimal.
  static std::string oneDecimal(float f);

 private:
  bool pending_ = false;
  int generation_ = 0;  // a new arm ends the countdown of the last one
};

}  // namespace game
