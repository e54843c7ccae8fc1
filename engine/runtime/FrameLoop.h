#pragma once
// The one frame loop every backend runs. The backend's clock starts, then each turn:
//   1. backend: raw events polled into the input (a closed window ends the run)
//   2. backend: the clock says how many frames are due (pacing; none yet: poll again)
//   3. for each due frame, world.step(1 / targetFrameRate), whose phases are:
//        input and link polled (services' beginFrame, Input then Link)
//        behaviours' onStart, for those queued before this frame
//        physics steps due (behaviours' onFixedUpdate, then the physics service: triggers and
//        contacts are delivered here)
//        behaviours' onUpdate
//        due timers, then due routines
//        late updates of the services: physics follows moved objects, ads, UI (navigation,
//        clicks), animation, audio, then the rest
//        deferred destruction, then a requested scene switch (the store saves before it)
//   4. when the last of them built a scene, the next frame follows at once, ahead of the clock
//      (its behaviours start with that frame), so that a scene is first shown started; the
//      clock's next due frame is then not stepped again
//   5. backend: told when that was the run's last frame, then the draw list drawn and presented
// The services' order within each hook point is their phase (engine/core/Service.h).
// The run ends when the frames are spent, the world asks to quit, a stop signal came
// (StopSignal.h) or the caller's stop check says so after a frame.
#include <cstdint>
#include <functional>

namespace vx {

class Backend;
class World;

struct RunStats {
  int64_t frames = 0;        // frames stepped by this run
  double medianFrameUs = 0;  // median wall time of one world step, microseconds
  double maxFrameUs = 0;     // the slowest step
  double totalMs = 0;
};

class FrameLoop {
 public:
  // Runs up to `frames` world frames (< 0: until something else ends the run).
  static RunStats run(World& world, Backend& backend, int64_t frames, const std::function<bool()>& stop = {});
};

}  // namespace vx
