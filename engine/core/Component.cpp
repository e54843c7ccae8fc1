/*
 * Runs named message handlers, switches behaviours on and off, and passes timer and routine
 * requests to the World with the behaviour as their owner. The world is reached through object_,
 * so a component must be on an object before any of those requests.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace vx {

World& Component::world() const { return object_->world(); }
Context& Component::context() const { return world().context(); }

int Component::runMessage(std::string_view name) {
  int ran = 0;
  // Goes by index against the current size: a handler may append others, which would invalidate
  // iterators, and matching new ones still run in this pass.
  for (size_t i = 0; i < handlers_.size(); ++i) {
    Handler* handler = handlers_[i].get();  // stays put when the handler adds handlers
    if (handler->name != name) continue;
    try {
      handler->run();
    } catch (const std::exception& e) {
      log::error("message '", name, "' on '", object_->name(), "' failed: ", e.what());
    }
    ++ran;
  }
  return ran;
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !object().isDestroyed() && object().activeInHierarchy();
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Object& o = object();
  // Before creation or on an inactive object only the flag changes; no callback runs here.
  if (!created_ || !o.activeInHierarchy() || o.isDestroyed()) return;
  World& w = o.world();
  if (on) {
    if (!enableCalled_) {
      // Set before the callback, so that onEnable may itself call setEnabled(false) and get its
      // onDisable.
      enableCalled_ = true;
      w.guarded("onEnable", [&] { onEnable(); });
    }
    if (!started_) w.queueStart(this);
  } else if (enableCalled_) {
    enableCalled_ = false;
    w.guarded("onDisable", [&] { onDisable(); });
  }
}

void Behaviour::invoke(std::function<void()> fn, float delay) { world().addTimer(this, std::move(fn), delay, -1); }

void Behaviour::invokeRepeating(std::function<void()> fn, float firstDelay, float period) {
  world().addTimer(this, std::move(fn), firstDelay, period);
}

void Behaviour::cancelInvokes() { world().cancelTimers(this); }
bool Behaviour::isInvoking() const { return world().hasTimers(this); }
void Behaviour::startRoutine(Routine routine) { world().adoptRoutine(this, std::move(routine)); }
void Behaviour::stopRoutines() { world().stopRoutinesOf(this); }

}  // namespace vx
