#include <iostream>

#include "app/Run.h"
#include "app/Startup.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace app {

int runHeadless(const Options& options) {
  auto world = makeWorld(options);
  const std::string scene = options.scene.empty() ? "Empty" : options.scene;
  if (!world->loadSceneNow(scene)) {
    std::cerr << "varnox2d: unknown scene '" << scene << "'\n";
    return 2;
  }
  vx::HeadlessRunner runner(*world);
  const auto stats = runner.run(options.frames < 0 ? 0 : options.frames);
  std::cout << "{\"scene\":\"" << world->currentScene() << "\",\"frames\":" << stats.frames
            << ",\"seed\":" << options.seed << ",\"frame_us\":" << stats.medianFrameUs << "}\n";
  return 0;
}

}  // namespace app
