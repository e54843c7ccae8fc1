#pragma once
// --record and --replay: a level run's replay file written when its game ends, and a replay
// file turned back into the level run it recorded.
#include <memory>
#include <string>

#include "app/Options.h"
#include "game/scenes/LevelRun.h"
#include "game/scenes/Replay.h"

namespace vx {
class Assets;
class World;
}  // namespace vx

namespace app {

// The level run a replay file recorded; "" in `problem` when the file was accepted.
LevelRunRequest replayRequest(const Options& options, const vx::Assets& assets, std::string& problem);

// Starts recording `world`'s input when the options ask for it (nullptr otherwise).
std::unique_ptr<ReplayRecorder> startRecording(const Options& options, vx::World& world);

// Writes the replay of the game `request` played for `frames` frames; false (said on stderr)
// when the file cannot be written.
bool finishRecording(const Options& options, const vx::Assets& assets, const ReplayRecorder* recorder,
                     const LevelRunRequest& request, int64_t frames);

}  // namespace app
