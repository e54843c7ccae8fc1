#pragma once
// What a run opens with, chosen from the command line: one level of a fresh game, or a scene.
#include <string>

#include "app/Options.h"
#include "game/scenes/LevelRun.h"

namespace vx {
class World;
}

namespace app {

struct Start {
  bool level = false;
  LevelRunRequest request;  // when level
  std::string scene;        // otherwise
  std::string problem;      // why a replay file was refused
};

// The level asked for, else the scene asked for, else the mode's own: "Empty" headless; in a
// window the menu, or the first level of set 1 until the menus exist.
Start chooseStart(const Options& options, const vx::World& world);

// What keeps the start from running ("" when nothing does): a level the game does not have, its
// content missing or malformed, an input script that cannot be read, an unknown scene. Only reads.
std::string startProblem(const Start& start, const vx::World& world);

}  // namespace app
