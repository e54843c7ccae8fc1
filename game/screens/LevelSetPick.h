#pragma once
// "LevelSetPick": level set 0 or 1, or straight into the highest unlocked level of the set
// played last.
#include <string>

#include "game/screens/PickerScreen.h"

namespace vx {
class World;
}

class LevelSetPick : public PickerScreen {
 public:
  std::string strFormat = "PLAY HIGHEST LEVEL OF LAST LEVEL-SET PLAYED\nLEVEL SET #{0} ; LEVEL {1}";
  vx::Ref<vx::Object> PlayLastSetHighestLevelButtonText;

  void LevelSetSelected(int ii);
  void onStart() override;

  static void build(vx::World& world);
};
