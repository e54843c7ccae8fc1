#pragma once
// A service is an engine system that lives in the world and joins the frame loop
// (physics, input, audio, UI). Core knows services only through these hooks.
#include <cstdint>

namespace vx {

class World;

// The services' order, set here and nowhere else: at each hook point of a frame (its start,
// each physics step, its late part, a scene switch, the shutdown) the world calls its services
// phase by phase in this order, and within a phase in the order they joined. The whole frame,
// backend included, is described in engine/runtime/FrameLoop.h.
enum class ServicePhase : uint8_t {
  Input,      // start: the frame's raw events applied (held, pressed, released)
  Link,       // start: the controller link polled; its callbacks run
  Physics,    // each step: bodies stepped, trigger and contact events; late: bodies follow moves
  Ads,        // late: a full-screen ad's panel opened or shut and banners placed, before the UI
  Ui,         // late: layouts, navigation, submit and clicks
  Animation,  // late: animators advance
  Audio,      // late: sources advance, finished ones stop
  Late,       // late: what watches the frame once the engine's services are done (the default)
  Store,      // a scene switch and the shutdown: pending writes saved, after everything else
};

class Service {
 public:
  virtual ~Service() = default;
  virtual ServicePhase phase() const { return ServicePhase::Late; }
  // Start of a frame, before anything else (input polls here).
  virtual void beginFrame(World&) {}
  // One fixed physics step of Time::fixedDeltaTime game seconds, after the behaviours'
  // per-step hooks. Trigger and contact events are delivered here.
  virtual void fixedStep(World&, float /*dt*/) {}
  // After every behaviour's per-frame update and the timers (UI routing, audio clocks).
  virtual void lateFrame(World&) {}
  // Just before a scene switch destroys the old scene (the store saves here).
  virtual void beforeSceneLoad(World&) {}
  // The world is shutting down.
  virtual void shutdown(World&) {}
};

}  // namespace vx
