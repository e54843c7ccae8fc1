#include "engine/headless/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/FrameStats.h"
#include "engine/core/StopSignal.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouting.h"

namespace vx {

// Scripted touches and clicks reach the UI as a window's would.
HeadlessRunner::HeadlessRunner(World& world) : world_(world) { routePointersToUi(world_); }

void HeadlessRunner::setScript(InputScript script) {
  auto shared = std::make_shared<InputScript>(std::move(script));
  setPoller([shared](Input& input, int64_t frame) { shared->feed(input, frame); });
}

void HeadlessRunner::setPoller(std::function<void(Input&, int64_t)> poller) {
  world_.service<Input>().setPoller(std::move(poller));
}

RunStats HeadlessRunner::run(int64_t frames, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  const float dt = 1.0f / static_cast<float>(std::max(1, world_.time().targetFrameRate));
  FrameStats samples;
  const auto start = Clock::now();
  RunStats stats;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt));
  auto due = start;
  for (int64_t i = 0; i < frames && !world_.quitRequested() && !stopsignal::pending(); ++i) {
    if (realtime_) {
      due += period;
      std::this_thread::sleep_until(due);
    }
    const auto t0 = Clock::now();
    world_.step(dt);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    samples.add(us);
    stats.maxFrameUs = std::max(stats.maxFrameUs, us);
    ++stats.frames;
    if (stop && stop()) break;
  }
  stats.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  stats.medianFrameUs = samples.median();
  return stats;
}

double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), mid, samples.end());
  if (samples.size() % 2 == 1) return *mid;
  const double upper = *mid;
  const double lower = *std::max_element(samples.begin(), mid);
  return (lower + upper) / 2;
}

}  // namespace vx
