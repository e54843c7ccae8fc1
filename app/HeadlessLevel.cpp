#include "app/HeadlessLevel.h"

#include "engine/core/StopSignal.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRunner.h"

namespace app {

LevelRunReport playLevel(vx::World& world, const LevelRunRequest& request) {
  LevelRun(world, request).start();
  LevelRunReport report = playStartedLevel(world, request);
  // Soak runs start the level again, as the game-over screen's replay does, until the frames
  // are spent; each game gets the next seed so the games differ.
  int64_t spent = report.frames;
  while (request.repeat && report.frames > 0 && spent < request.frames && !vx::stopsignal::pending()) {
    LevelRunRequest again = request;
    again.frames = request.frames - spent;
    again.seed = request.seed + static_cast<uint64_t>(report.games);
    LevelRun(world, again).start();
    const int games = report.games;
    report = playStartedLevel(world, again);
    report.games = games + 1;
    spent += report.frames;
  }
  report.frames = spent;
  return report;
}

LevelRunReport playStartedLevel(vx::World& world, const LevelRunRequest& request) {
  LevelWatch watch(world, request.declineContinue, !request.repeat);
  if (request.phones) watch.followPlayerOne();
  vx::HeadlessRunner runner(world);
  runner.setRealtime(request.realtime);
  const auto stats = runner.run(request.frames, [&] { return watch.afterFrame(); });
  LevelRunReport report = watch.report();
  if (!watch.ended()) report.frames = stats.frames;
  report.frameUs = stats.medianFrameUs;
  report.maxFrameUs = stats.maxFrameUs;
  return report;
}

}  // namespace app
