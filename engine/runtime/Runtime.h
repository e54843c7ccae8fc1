#pragma once
// One run of the game, as the app builds and owns it: the platform services (Context), the
// world that reaches them, and the frame loop that a backend drives (FrameLoop.h). The world's
// services are called in their phases' order (engine/core/Service.h), whoever made them first.
#include <cstdint>
#include <functional>

#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/FrameLoop.h"

namespace vx {

class Backend;

class Runtime {
 public:
  explicit Runtime(uint64_t seed = 1) : world_(context_, seed) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Context& context() { return context_; }
  World& world() { return world_; }

  // Frames through `backend` (FrameLoop::run).
  RunStats run(Backend& backend, int64_t frames, const std::function<bool()>& stop = {}) {
    return FrameLoop::run(world_, backend, frames, stop);
  }

 private:
  Context context_;  // outlives the world: its objects save to the store as they go
  World world_;
};

}  // namespace vx
