#include <iostream>

#include "app/Run.h"
#include "app/Startup.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRunner.h"
#include "game/scenes/LevelRun.h"

namespace app {

namespace {

// --level-set S --level N: one level of a fresh game, reported as one JSON line.
int runLevel(const Options& options, vx::World& world) {
  if (options.levelSet < 0 || options.level < 0) {
    std::cerr << "varnox2d: --level-set and --level are given together\n";
    return 2;
  }
  LevelRunRequest request;
  request.levelSet = options.levelSet;
  request.level = options.level;
  request.players = options.players;
  if (options.frames >= 0) request.frames = options.frames;
  request.seed = options.seed;
  request.input = options.input;
  request.repeat = options.repeat;
  if (const auto problem = LevelRun::check(world, request); !problem.empty()) {
    std::cerr << "varnox2d: " << problem << "\n";
    return 2;
  }
  std::cout << LevelRun::run(world, request).json(request) << "\n";
  return 0;
}

}  // namespace

int runHeadless(const Options& options) {
  auto world = makeWorld(options);
  if (options.levelSet >= 0 || options.level >= 0) return runLevel(options, *world);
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
