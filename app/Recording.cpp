/*
 * Carries a level run to and from a replay file. Recording brackets the game: startRecording
 * attaches a recorder to the world's input before play, and finishRecording writes the file once
 * the frame count is known. replayRequest goes the other way and rebuilds the request from the
 * file's header and events.
 */
#include "app/Recording.h"

#include <iostream>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

LevelRunRequest replayRequest(const Options& options, const vx::Assets& assets, std::string& problem) {
  LevelRunRequest request;
  const LoadedReplay replay = Replay::load(options.replay, Replay::contentChecksum(assets.root()));
  // A refused file yields a default request, so the caller must look at problem before using it.
  if (!replay.ok()) {
    problem = "replay " + options.replay + ": " + replay.error;
    return request;
  }
  problem.clear();
  const ReplayHeader& h = replay.header;
  request.levelSet = h.levelSet;
  request.level = h.level;
  request.players = h.players;
  request.seed = h.seed;
  request.frames = h.frames;
  request.events = replay.events;
  request.declineContinue = h.declineContinue;
  request.start = h.start;
  return request;
}

std::unique_ptr<ReplayRecorder> startRecording(const Options& options, vx::World& world) {
  if (options.record.empty()) return nullptr;
  auto recorder = std::make_unique<ReplayRecorder>();
  recorder->attach(world.service<vx::Input>());
  return recorder;
}

bool finishRecording(const Options& options, const vx::Assets& assets, const ReplayRecorder* recorder,
                     const LevelRunRequest& request, int64_t frames) {
  // No recorder means --record was not given, which counts as success.
  if (!recorder) return true;
  ReplayHeader header;
  header.gameVersion = Replay::gameVersion();
  header.levelSet = request.levelSet;
  header.level = request.level;
  header.players = request.players;
  header.seed = request.seed;
  // The frames really played, not the request's limit.
  header.frames = frames;
  header.declineContinue = request.declineContinue;
  header.content = Replay::contentChecksum(assets.root());
  std::string error;
  if (recorder->write(options.record, header, error)) return true;
  std::cerr << "varnox2d: " << error << "\n";
  return false;
}

}  // namespace app
