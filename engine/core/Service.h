#pragma once
// A service is an engine system that lives in the world and joins the frame loop
// (physics, input, audio, UI). Core knows services only through these hooks.
namespace vx {

class World;

class Service {
 public:
  virtual ~Service() = default;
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
