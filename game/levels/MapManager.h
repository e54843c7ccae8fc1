#pragma once
// Shows the number of the level being played on its object's label.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Label;
}

namespace game {

class MapManager : public vx::Behaviour {
 public:
  vx::Ref<vx::Label> text;
  int mapNum = 1;

  // Takes the label and shows the stored "level picked".
  void onStart() override;
  void SetMapNum(int num);
};

}  // namespace game
