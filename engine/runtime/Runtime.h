#pragma once
// One run of the game, as the app builds and owns it: the platform services (Context), the
// world that reaches them, the lock of the data folder its store writes to, and the frame loop
// that a backend drives (FrameLoop.h). The world's
// services are called in their phases' order (engine/core/Service.h), whoever made them first.
#include <cstdint>
#include <functional>

#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/store/DataDirLock.h"

namespace vx {

class Backend;

class Runtime {
 public:
  explicit Runtime(uint64_t seed = 1) : world_(context_, seed) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Context& context() { return context_; }
  World& world() { return world_; }
  // Taken by the app once it knows the data folder; a second copy on the same folder keeps its
  // progress in memory rather than overwriting this one's keys.
  DataDirLock& dataDirLock() { return dataDirLock_; }

  // Frames through `backend` (FrameLoop::run).
  RunStats run(Backend& backend, int64_t frames, const std::function<bool()>& stop = {}) {
    return FrameLoop::run(world_, backend, frames, stop);
  }

 private:
  DataDirLock dataDirLock_;  // let go only after the store's last save
  Context context_;          // outlives the world: its objects save to the store as they go
  World world_;
};

}  // namespace vx
