/*
 * Drives a world through the shared frame loop with no window, taking input from a script or
 * poller and granting one frame per call, at once or after a sleep.
 */
#include "engine/headless/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerRouting.h"

namespace vx {

// Scripted touches and clicks reach the UI as a window's would.
HeadlessRunner::HeadlessRunner(World& world) : world_(world) { routePointersToUi(world_); }

void HeadlessRunner::setScript(InputScript script) {
  // Copies of the std::function share this one script, so replay does not split between them.
  auto shared = std::make_shared<InputScript>(std::move(script));
  setPoller([shared](Input& input, int64_t frame) { shared->feed(input, frame); });
}

void HeadlessRunner::setPoller(std::function<void(Input&, int64_t)> poller) {
  world_.service<Input>().setPoller(std::move(poller));
}

RunStats HeadlessRunner::run(int64_t frames, const std::function<bool()>& stop) {
  return FrameLoop::run(world_, *this, std::max<int64_t>(frames, 0), stop);
}

int HeadlessRunner::framesDue(World& world) {
  if (realtime_) {
    const std::chrono::duration<double> period(1.0 / std::max(1, world.time().targetFrameRate));
    // Advances from the previous due time, not from now, so a late frame is caught up by shorter
    // sleeps; at 50 fps the slots stay 20 ms apart.
    due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
    std::this_thread::sleep_until(due_);
  }
  return 1;
}

double median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), mid, samples.end());
  if (samples.size() % 2 == 1) return *mid;
  const double upper = *mid;
  // For 4, 1, 3, 2 the upper middle is 3 and the largest before it is 2, giving 2.5.
  const double lower = *std::max_element(samples.begin(), mid);
  return (lower + upper) / 2;
}

}  // namespace vx
