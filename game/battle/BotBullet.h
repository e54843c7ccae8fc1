#pragma once
// An enemy's shell. The firing tank sets its velocity (6 units per second); `speed` and the
// velocity fields are not used.
#include "game/battle/ShellBase.h"

class BotBullet : public ShellBase {
 public:
  void onStart() override;
};
