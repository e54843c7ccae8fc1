#include <iostream>

#include "app/HeadlessLevel.h"
#include "app/LevelReport.h"
#include "app/Recording.h"
#include "app/Run.h"
#include "app/Start.h"
#include "app/Startup.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/headless/HeadlessRunner.h"

namespace app {

namespace {

// --level-set S --level N: one level of a fresh game (or more with --repeat), as one JSON line;
// its replay written with --record.
int runLevel(const Options& options, const LevelRunRequest& request, vx::World& world) {
  if (request.phones) hostPhones(world);
  const auto recorder = startRecording(options, world);
  const LevelRunReport report = playLevel(world, request);
  if (!finishRecording(options, world.context().assets(), recorder.get(), request, report.frames)) return 1;
  std::cout << levelReportJson(report, request) << "\n";
  return 0;
}

// A scene for --frames frames, as one JSON line.
int runScene(const Options& options, const std::string& scene, vx::Runtime& runtime) {
  vx::World& world = runtime.world();
  if (!world.loadSceneNow(scene)) {
    std::cerr << "varnox2d: the scene '" << scene << "' did not load\n";
    return 1;
  }
  vx::HeadlessRunner runner(world);
  runner.setRealtime(options.realtime);
  if (options.input != "none") runner.setScript(vx::InputScript::load(options.input));
  const auto stats = runtime.run(runner, options.frames < 0 ? 0 : options.frames);
  std::cout << "{\"scene\":\"" << world.currentScene() << "\",\"frames\":" << stats.frames
            << ",\"seed\":" << options.seed << ",\"frame_us\":" << stats.medianFrameUs << "}\n";
  return 0;
}

}  // namespace

int runHeadless(const Options& options, vx::Runtime& runtime) {
  const Start start = chooseStart(options, runtime.world());
  return start.level ? runLevel(options, start.request, runtime.world()) : runScene(options, start.scene, runtime);
}

}  // namespace app
