#include "app/Start.h"

#include <utility>

#include "engine/core/World.h"

namespace app {
namespace {

constexpr const char* kHeadlessScene = "Empty";
constexpr const char* kMenuScene = "Menu";
constexpr int kFirstFileLevelSet = 1;

LevelRunRequest levelRequest(const Options& options, int levelSet, int level) {
  LevelRunRequest request;
  request.levelSet = levelSet;
  request.level = level;
  request.players = options.players;
  if (options.frames >= 0) request.frames = options.frames;
  request.seed = options.seed;
  request.input = options.input;
  request.repeat = options.repeat;
  request.realtime = options.realtime;
  request.phones = options.phones;
  return request;
}

Start levelStart(LevelRunRequest request) {
  Start start;
  start.level = true;
  start.request = std::move(request);
  return start;
}

Start sceneStart(std::string scene) {
  Start start;
  start.scene = std::move(scene);
  return start;
}

}  // namespace

Start chooseStart(const Options& options, const vx::World& world) {
  if (options.startsLevel()) return levelStart(levelRequest(options, options.levelSet, options.level));
  if (!options.scene.empty()) return sceneStart(options.scene);
  if (options.headless) return sceneStart(kHeadlessScene);
  if (world.hasScene(kMenuScene)) return sceneStart(kMenuScene);
  return levelStart(levelRequest(options, kFirstFileLevelSet, 1));
}

std::string startProblem(const Start& start, const vx::World& world) {
  if (start.level) return LevelRun::check(world, start.request);
  return world.hasScene(start.scene) ? "" : "unknown scene '" + start.scene + "'";
}

}  // namespace app
