#include "app/Start.h"

#include <utility>

#include "app/Recording.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/levels/MapLoader.h"

namespace app {
namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kTvMenuScene = "MenuTV";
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

// A level's own scene opened bare would show its map with no game in it (no lives, no tank
// line): the way in is the level's options, which start a fresh game first.
std::string levelSceneProblem(const std::string& scene) {
  const std::string prefix = "the scene '" + scene + "' is a level: start it with ";
  if (scene == game::MapLoader::kFileLevelScene) return prefix + "--level-set 1 --level N";
  if (scene.rfind("Map ", 0) == 0) return prefix + "--level-set 0 --level " + scene.substr(4);
  return "";
}

}  // namespace

Start chooseStart(const Options& options, const vx::World& world) {
  if (!options.replay.empty()) {
    std::string problem;
    Start start = levelStart(replayRequest(options, world.context().assets(), problem));
    start.problem = problem;
    return start;
  }
  if (options.startsLevel()) return levelStart(levelRequest(options, options.levelSet, options.level));
  if (!options.scene.empty()) return sceneStart(options.scene);
  // The game opens on its main menu, the TV one on a TV.
  if (options.tv && world.hasScene(kTvMenuScene)) return sceneStart(kTvMenuScene);
  if (world.hasScene(kMenuScene)) return sceneStart(kMenuScene);
  return levelStart(levelRequest(options, kFirstFileLevelSet, 1));
}

std::string startProblem(const Start& start, const vx::World& world) {
  if (!start.problem.empty()) return start.problem;
  if (start.level) return LevelRun::check(world, start.request);
  if (world.hasScene(start.scene)) return levelSceneProblem(start.scene);
  std::string known;
  for (const auto& name : world.sceneNames()) known += (known.empty() ? "" : ", ") + ("'" + name + "'");
  return "unknown scene '" + start.scene + "' (the scenes: " + known + ")";
}

}  // namespace app
