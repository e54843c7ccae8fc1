#pragma once
// The command line's --headless --level-set S --level N: a level played on the headless
// backend from its start to the "GameOver" screen (or the frame limit).
#include "game/scenes/LevelRun.h"

namespace vx {
class World;
}

namespace app {

// A fresh game of the level, played; with repeat, again until the frames are spent (the
// outcome is the last game's, the frames all games'). `world` has the game's content registered.
LevelRunReport playLevel(vx::World& world, const LevelRunRequest& request);

// Steps a level that LevelRun::start() started until the "GameOver" scene waits for the
// player's choice (without repeat; with it, until that scene has loaded) or the frames run
// out. A continue offer is declined, as its end-game button would, so the level ends.
LevelRunReport playStartedLevel(vx::World& world, const LevelRunRequest& request);

}  // namespace app
