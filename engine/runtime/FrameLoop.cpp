/*
 * Drives a world through a backend and times it. Each turn polls events, asks how many frames are
 * due, steps them through one shared lambda and presents once, however many were stepped. Frames
 * stepped early are held as a debt that later due frames pay off.
 */
#include "engine/runtime/FrameLoop.h"

#include <algorithm>
#include <chrono>

#include "engine/core/FrameStats.h"
#include "engine/core/StopSignal.h"
#include "engine/core/World.h"
#include "engine/runtime/Backend.h"

namespace vx {
namespace {

// Scenes that load another at once (a chooser that goes straight on) are followed this far.
constexpr int kFramesAheadAtMost = 3;

}  // namespace

RunStats FrameLoop::run(World& world, Backend& backend, int64_t frames, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  RunStats stats;
  FrameStats samples;
  const auto start = Clock::now();
  // Zero frames steps nothing, though startRun is still called.
  const auto more = [&] { return (frames < 0 || stats.frames < frames) && !world.quitRequested(); };
  bool stopped = false;
  const auto stepOne = [&] {
    const auto t0 = Clock::now();
    backend.beforeFrame(world);
    world.step(1.0f / static_cast<float>(std::max(1, world.time().targetFrameRate)));
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    samples.add(us);
    stats.maxFrameUs = std::max(stats.maxFrameUs, us);
    ++stats.frames;
    stopped = stop && stop();
  };
  int ahead = 0;  // frames stepped before the clock had them due
  backend.startRun(world);
  while (!stopped && more() && !stopsignal::pending() && backend.pollEvents(world)) {
    const int64_t before = stats.frames;
    int due = backend.framesDue(world);
    // With ahead 1 and due 2, one frame is cancelled and one stepped; a negative due cancels none.
    const int stepped = std::clamp(due, 0, ahead);
    due -= stepped;
    ahead -= stepped;
    uint64_t scenes = world.scenesLoaded();
    for (; due > 0 && more() && !stopped; --due) {
      // Re-read before each step, so afterwards a difference means the last step itself loaded a
      // scene.
      scenes = world.scenesLoaded();
      stepOne();
    }
    for (int extra = 0; extra < kFramesAheadAtMost && stats.frames > before && world.scenesLoaded() != scenes && more() && !stopped;
         ++extra) {
      scenes = world.scenesLoaded();
      stepOne();
      ++ahead;
    }
    if (stats.frames == before) continue;
    // Must precede present; a run ended by a stop signal or pollEvents skips this call.
    if (stopped || !more()) backend.lastFrameStepped(world);
    backend.present(world);
  }
  stats.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  stats.medianFrameUs = samples.median();
  return stats;
}

}  // namespace vx
