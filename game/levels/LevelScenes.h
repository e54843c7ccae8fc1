#pragma once
// The level scenes: "Map 0 Loader4", which builds any level of the file-based set from its file,
// and "Map 1" ... "Map N" of level set 0, each laying out its map resource. Each gets a camera,
// the map description with its spawn points, the loader and the level number label; other
// subsystems add their objects with addStep.
#include <functional>
#include <string>

#include "engine/assets/Values.h"

namespace vx {
class World;
}

namespace game {

struct LevelSceneInfo {
  std::string sceneName;
  int levelSet0Level = 0;  // "Map k" of level set 0: k; the file-based scene: 0
  vx::Values values;       // level set 0: the scene's values (quotas, timeDelayGenbot); else empty
};

class LevelScenes {
 public:
  using Step = std::function<void(vx::World&, const LevelSceneInfo&)>;

  // Runs after the map pieces in every level scene whose level can be played. A level that
  // cannot be played (missing, broken, not a level) gets only the loader, which logs it and
  // leaves, so nothing of the battle starts or writes to the store.
  static void addStep(Step step);
  static void clearSteps();
  static void registerAll(vx::World& world);

  // Scene values of level set 0: "values/levelset0", one table per scene name.
  static constexpr const char* kSet0Values = "values/levelset0";
};

}  // namespace game
