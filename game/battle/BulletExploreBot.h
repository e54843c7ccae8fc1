#pragma once
#include "game/battle/ExplosionArea.h"

// Left by an enemy's shell: breaks brick, hits player tanks and the base.
class BulletExploreBot : public ExplosionArea {
 public:
  void judge(vx::Object& other) override;
};
