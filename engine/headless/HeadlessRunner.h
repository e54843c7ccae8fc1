#pragma once
// The reference backend: no window, no sound device. Steps frames of exactly
// 1 / targetFrameRate seconds as fast as it can (or paced to the wall clock), with input from
// a script or a poller, and keeps each frame's wall time so runs can report their cost.
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/runtime/Backend.h"
#include "engine/runtime/FrameLoop.h"

namespace vx {

class World;

class HeadlessRunner : public Backend {
 public:
  explicit HeadlessRunner(World& world);

  // Replays a script: its events reach Input at the frames they name.
  void setScript(InputScript script);
  // Or any other source of raw events per frame (random play, recorded sessions).
  void setPoller(std::function<void(class Input&, int64_t frame)> poller);

  // Paces the frames to the wall clock (1 / targetFrameRate s each) instead of running flat
  // out: for a headless copy that other processes talk to.
  void setRealtime(bool realtime) { realtime_ = realtime; }

  // Steps up to `frames` frames through the frame loop; stops early when the world asks to
  // quit, a stop signal came (StopSignal.h) or `stop` says so (checked after each frame).
  RunStats run(int64_t frames, const std::function<bool()>& stop = {});

  // One frame at a time; paced, it is due at its place on the wall clock.
  void startRun(World&) override { due_ = std::chrono::steady_clock::now(); }
  int framesDue(World&) override;

 private:
  World& world_;
  bool realtime_ = false;
  std::chrono::steady_clock::time_point due_;
};

// The median of a list of samples (0 for none).
double median(std::vector<double> samples);

}  // namespace vx
