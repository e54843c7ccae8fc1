/*
 * Drives a game one frame at a time and owns what lives in it: objects, timers, routines, scenes
 * and services. Each step runs services, starts, physics, updates, timers and routines in turn,
 * and hooks are called through a guard that logs exceptions. Destruction and, during a frame,
 * scene switches are only requested by hooks; the work is done at the frame's end, so raw pointers
 * held by the passes stay valid until then. Objects built by a template or scene wait in a list
 * until the outermost build ends, then get their hooks together. Lists that hooks may grow are
 * walked by index or swapped out first.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"

namespace vx {
namespace {
// Slack for sums of rounded times: a clock that lands a hair short of a deadline or a physics step
// still counts as having reached it, instead of slipping a frame.
constexpr double kTimeEpsilon = 1e-6;
// Eight steps cover 8/60, about 0.13 seconds of game time, in one frame.
constexpr int kMaxPhysicsStepsPerFrame = 8;
constexpr float kMaxTimeScale = 100;
constexpr int kSceneTeardownRounds = 8;
// Bounds the calls one repeating timer gets in a single frame, so a tiny period cannot hold the
// frame up for long.
constexpr int kMaxTimerCatchUp = 1000;
}  // namespace

// A null reason stands for something thrown that is not a std::exception and so has no text to
// log.
void World::reportFailure(const char* what, const char* why) {
  if (why) log::error(what, " failed: ", why);
  else log::error(what, " failed with an unknown exception");
}

World::World(uint64_t seed) : random_(seed) {
  timers_.reserve(256);  // a battle's timers, so that adding one mid-battle does not allocate
}

World::World(Context& context, uint64_t seed) : World(seed) { context_ = &context; }

Context& World::context() const {
  if (!context_) throw std::logic_error("this world was made without platform services (a Context)");
  return *context_;
}

// Objects go first, while the services are still there for their onDisable and onDestroy hooks to
// use; services are shut down and freed afterwards.
World::~World() {
  for (auto& o : objects_) o->markDestroyed();
  anyDestroyed_ = true;
  removeDestroyed();
  // The removal above frees the routines whose owner is still set. Those stopped earlier have a
  // null owner and are freed here.
  for (auto& slot : routines_)
    if (slot.handle) slot.handle.destroy();
  routines_.clear();
  // The service index is cleared only after this walk, so one service can still find another while
  // it shuts down.
  forEachService("service shutdown", [&](Service& s) { s.shutdown(*this); });
  serviceIndex_.clear();
  serviceOrder_.clear();
  services_.clear();
}

// ---------------------------------------------------------------- frame loop

void World::step(float unscaledDelta) {
  // Written as a negated test so that NaN, which fails every comparison, is also turned into 0. A
  // bad delta gives a frame in which no time passes.
  if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  time_.unscaledDeltaTime = unscaledDelta;
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDelta;
  ++time_.frameCount;
  inStep_ = true;
  // Lowers the flag on every way out of step(), an exception included; left up, it would make each
  // later loadSceneNow() wait for a frame's end.
  struct StepEnd {
    bool& flag;
    ~StepEnd() { flag = false; }
  } stepEnd{inStep_};

  forEachService("service beginFrame", [&](Service& s) { s.beginFrame(*this); });
  runStarts();
  physicsClock_ += time_.deltaTime;
  int steps = 0;
  // A 1/30 second frame at scale 1 yields two steps; at scale 0.5 it yields one. Less than a full
  // step stays in the clock for the next frame. At scale 100 about 3.3 seconds accrue: eight steps
  // run, and the ninth pass empties the clock.
  while (physicsClock_ + kTimeEpsilon >= Time::fixedDeltaTime) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      physicsClock_ = 0;  // drop what a stalled frame accrued
      break;
    }
    physicsClock_ -= Time::fixedDeltaTime;
    runFixedStep();
  }
  // The slack can let a step run slightly early and leave the clock just below zero.
  if (physicsClock_ < 0) physicsClock_ = 0;
  runUpdates();
  runTimers();
  runRoutines();
  forEachService("service lateFrame", [&](Service& s) { s.lateFrame(*this); });
  // Removal comes before the switch, so objects destroyed in this frame get their last hooks while
  // their own scene is still the current one.
  removeDestroyed();
  switchScene();
}

void World::sortServices() {
  // Stable, because services of equal phase must keep the order in which they joined.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](const Service* a, const Service* b) { return a->phase() < b->phase(); });
  servicesSorted_ = true;
}

// A quit requested during one of the frames ends the run early, after that frame is complete.
void World::stepFrames(int n) {
  const float dt = 1.0f / static_cast<float>(std::max(1, time_.targetFrameRate));
  for (int i = 0; i < n && !quitRequested_; ++i) step(dt);
}

// Positive infinity becomes the cap of 100; NaN and negative infinity become 0.
void World::setTimeScale(float scale) {
  // NaN and negative stop time; anything above the cap would only be dropped by the step cap.
  time_.timeScale = std::isfinite(scale) ? std::clamp(scale, 0.0f, kMaxTimeScale) : (scale > 0 ? kMaxTimeScale : 0.0f);
}
void World::setTargetFrameRate(int fps) { time_.targetFrameRate = fps > 0 ? fps : 30; }

void World::runStarts() {
  starting_.swap(startQueue_);  // starts queued by these starts wait for the next frame
  startQueue_.clear();
  // The flag is lowered before the checks, so a behaviour skipped here can be queued again later.
  // A started one never is.
  for (auto* b : starting_) {
    b->startQueued_ = false;
    // A behaviour that is disabled now is queued again when it is enabled.
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    // Set before the call: an onStart that throws is logged and not tried again.
    b->started_ = true;
    guarded("onStart", [&] { b->onStart(); });
  }
  starting_.clear();
}

void World::runFixedStep() {
  // The count is fixed first and the list is indexed, since a hook may add behaviours and make the
  // vector reallocate. Newcomers sit past the count and are not visited in this pass.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) guarded("onFixedUpdate", [&] { b->onFixedUpdate(); });
  }
  forEachService("physics step", [&](Service& s) { s.fixedStep(*this, Time::fixedDeltaTime); });
}

void World::runUpdates() {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // Checked at each behaviour's turn, so one that an earlier onUpdate disabled is skipped in the
    // same pass. One whose onStart has not run yet gets no update.
    if (b && b->started_ && b->isActiveAndEnabled()) guarded("onUpdate", [&] { b->onUpdate(); });
  }
}

// ---------------------------------------------------------------- objects

Object* World::create(std::string name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object* o = objects_.back().get();
  // Serials only grow and objects are appended, so objects_ is in serial order. The component
  // index sorts by the same serial.
  o->serial_ = nextObjectSerial_++;
  if (parent) o->setParent(parent, false);
  // During a build the object is only noted; finishConstruction() brings it to life once the whole
  // tree exists.
  if (constructionDepth_ > 0) unborn_.push_back(o);
  else o->live_ = true;
  return o;
}

void World::destroy(Object* object, float delay) {
  if (!object || object->destroyed_) return;
  if (delay > 0) {
    Ref<Object> target(object);
    // The timer has no owner and carries the object's own token, so it is dropped if the object
    // goes sooner. The period of -1 makes it one-shot.
    addTimer(nullptr, object->lifetimeToken(), [this, target] {
      if (auto* o = target.get()) destroy(o);
    }, delay, -1);
    return;
  }
  // Only marked here: the object stays allocated, and pointers to it stay usable, until
  // removeDestroyed() runs.
  object->markDestroyed();
  anyDestroyed_ = true;
}

void World::keepAcrossScenes(Object* object) {
  if (!object) return;
  // leaveScene() looks at the keep flag on roots alone, so a flag on a child would have no effect.
  if (object->parent_) {
    log::warn("only root objects live across scenes; '", object->name(), "' is a child");
    return;
  }
  object->keepAcrossScenes_ = true;
}

Object* World::findObject(std::string_view name) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Plain pointers, good until the next removal of destroyed objects; keep a Ref to hold one longer.
std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

void World::registerComponent(Component* c) {
  // Indexed even when its object is inactive or still being built, so searches that include
  // inactive components find it before its hooks have run.
  indexComponent(c);
  if (auto* b = c->asBehaviour()) behaviours_.push_back(b);
  Object* o = c->object_;
  if (!o->live_ || o->destroyed_ || !o->activeInHierarchy()) return;
  // Walks the whole object, but components already attached are skipped.
  runCreateHooks(o);
}

void World::bringToLife(Object* o) {
  if (o->live_ || o->destroyed_) return;
  // An inactive object also becomes live, but its hooks wait for onBecameActive().
  o->live_ = true;
  if (o->activeInHierarchy()) runCreateHooks(o);
}

// Runs the created and enabled hooks of every component of `o` that has not had them.
void World::runCreateHooks(Object* o) {
  // The size is read again each time because a hook may add a component. On a live, active object
  // that addition runs this function again from inside the hook.
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (c->attached_) continue;
    // Raised before the hook so that such a nested run passes over this component instead of
    // attaching it twice.
    c->attached_ = true;
    guarded("component attach", [&] { c->attached(); });
    auto* b = c->asBehaviour();
    if (!b) continue;
    if (!b->created_) {
      b->created_ = true;
      guarded("onCreate", [&] { b->onCreate(); });
    }
    // Asked again after onCreate, which may have disabled the behaviour or deactivated or
    // destroyed its object.
    if (b->enabled_ && !b->enableCalled_ && o->activeInHierarchy() && !o->destroyed_) {
      b->enableCalled_ = true;
      guarded("onEnable", [&] { b->onEnable(); });
    }
    if (!b->started_) queueStart(b);
    if (!o->activeInHierarchy()) return;  // a hook deactivated it; the rest wait
  }
}

void World::onBecameActive(Object* o) {
  if (o->destroyed_) return;
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    // Components never attached are left to runCreateHooks() below, which gives them their created
    // hook before the enabled one.
    if (!c->attached_) continue;
    guarded("component activate", [&] { c->activeChanged(true); });
    if (auto* b = c->asBehaviour()) {
      // enableCalled_ pairs the two hooks: onEnable is not repeated without an onDisable between,
      // and onDisable runs only after an onEnable.
      if (b->enabled_ && !b->enableCalled_) {
        b->enableCalled_ = true;
        guarded("onEnable", [&] { b->onEnable(); });
      }
      if (!b->started_) queueStart(b);
    }
    if (!o->activeInHierarchy()) return;
  }
  runCreateHooks(o);  // components never created because the object was inactive
}

void World::onBecameInactive(Object* o) {
  for (size_t i = 0; i < o->components_.size(); ++i) {
    Component* c = o->components_[i].get();
    if (!c->attached_) continue;
    if (auto* b = c->asBehaviour()) {
      if (b->enableCalled_) {
        b->enableCalled_ = false;
        guarded("onDisable", [&] { b->onDisable(); });
      }
      // Routines end with deactivation and do not resume when the object becomes active again.
      stopRoutinesOf(b);
    }
    guarded("component deactivate", [&] { c->activeChanged(false); });
  }
}

void World::queueStart(Behaviour* b) {
  // The flag keeps a behaviour from being queued twice when it is switched off and on within one
  // frame.
  if (b->startQueued_ || b->started_) return;
  b->startQueued_ = true;
  startQueue_.push_back(b);
}

void World::removeDestroyed() {
  if (!anyDestroyed_) return;
  // Hooks may destroy more; run them until nothing new is queued. Children go first.
  dying_.clear();
  // Each round collects the objects marked since the last one. removing_ keeps an object out of
  // later rounds, so its final hooks run once.
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    dyingBatch_.clear();
    for (auto& o : objects_)
      if (o->destroyed_ && !o->removing_) {
        o->removing_ = true;
        dyingBatch_.push_back(o.get());
      }
    // Reverse creation order: a child made after its parent gets its hooks before the parent does.
    for (auto it = dyingBatch_.rbegin(); it != dyingBatch_.rend(); ++it) {
      Object* o = *it;
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (auto* b = c->asBehaviour()) {
          if (b->enableCalled_) {
            b->enableCalled_ = false;
            guarded("onDisable", [&] { b->onDisable(); });
          }
          // A behaviour whose object was never active had no onCreate, so it gets no onDestroy.
          if (b->created_) guarded("onDestroy", [&] { b->onDestroy(); });
        }
        if (c->attached_) guarded("component detach", [&] { c->detached(); });
      }
    }
    dying_.insert(dying_.end(), dyingBatch_.begin(), dyingBatch_.end());
  }
  // Only a parent that survives needs its child list corrected; one that is also going takes its
  // list with it.
  for (auto* o : dying_)
    if (o->parent_ && !o->parent_->destroyed_) o->detachFromParent();
  // Must come before the objects are erased, since it reads their components and serves an index
  // of raw pointers.
  unindexDying();

  std::erase_if(behaviours_, [](Behaviour* b) { return b->object().destroyed_; });
  std::erase_if(startQueue_, [](Behaviour* b) { return b->object().destroyed_; });
  std::erase_if(unborn_, [](Object* o) { return o->destroyed_; });
  // Routine frames are destroyed while their owners still exist, because locals in a frame may
  // refer to them as they are destructed.
  for (auto& slot : routines_)
    if (slot.handle && slot.owner && slot.owner->object().destroyed_) {
      slot.handle.destroy();
      slot.handle = {};
    }
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
  // Last, because this frees the objects and components that the lists above pointed to.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
  dying_.clear();
}

// ---------------------------------------------------------------- components by type

void World::indexComponent(Component* c) {
  // Keyed by the component's exact runtime type. Buckets are never removed, so a stored position
  // stays valid and the cached verdicts in bucketVerdicts_ keep lining up with it.
  auto [at, made] = bucketOf_.try_emplace(std::type_index(typeid(*c)), buckets_.size());
  if (made) buckets_.emplace_back();
  auto& items = buckets_[at->second].items;
  // Almost always the last in order; a component added to an older object goes in its place.
  if (items.empty() || before(*items.back(), *c)) items.push_back(c);
  else items.insert(std::upper_bound(items.begin(), items.end(), c, [](const Component* x, const Component* y) { return before(*x, *y); }), c);
}

// The components of the objects in dying_ leave their buckets.
void World::unindexDying() {
  // Affected buckets are marked first, so each is swept once however many of its components are
  // going, and the rest are not touched.
  for (Object* o : dying_)
    for (auto& c : o->components_) {
      const Component& component = *c;  // typeid of a reference: no call inside typeid to evaluate
      auto it = bucketOf_.find(std::type_index(typeid(component)));
      if (it != bucketOf_.end()) buckets_[it->second].dirty = true;
    }
  for (auto& bucket : buckets_)
    if (bucket.dirty) {
      std::erase_if(bucket.items, [](const Component* c) { return c->object_->destroyed_; });
      bucket.dirty = false;
    }
}

// ---------------------------------------------------------------- timers

void World::addTimer(Behaviour* owner, std::function<void()> fn, float delay, float period) {
  addTimer(owner, owner ? owner->lifetimeToken() : std::weak_ptr<void>{}, std::move(fn), delay, period);
}

// A negative delay counts as 0. A timer with no delay made in onUpdate runs in the same frame's
// timer pass; one made by a timer call waits for the next frame. The order number settles ties
// between equal due times.
void World::addTimer(Behaviour* owner, std::weak_ptr<void> token, std::function<void()> fn, float delay,
                     float period) {
  // While the timers run, their list stays as it is: the one being called lives in it.
  (runningTimers_ ? newTimers_ : timers_)
      .push_back(Timer{owner, std::move(token), time_.time + std::max(0.0f, delay), period, std::move(fn), timerOrder_++});
}

// Marked rather than erased, since a timer may be cancelling itself from inside its own call;
// runTimers() erases it afterwards.
void World::cancelTimers(const Behaviour* owner) {
  for (auto* list : {&timers_, &newTimers_})
    for (auto& t : *list)
      if (t.owner == owner) t.cancelled = true;
}

bool World::hasTimers(const Behaviour* owner) const {
  // A one-shot timer is already marked cancelled while its function runs, so it does not count
  // itself.
  auto mine = [&](const Timer& t) { return t.owner == owner && !t.cancelled; };
  return std::any_of(timers_.begin(), timers_.end(), mine) || std::any_of(newTimers_.begin(), newTimers_.end(), mine);
}

void World::runTimers() {
  const double now = time_.time;
  // The token is tested before the owner is followed, as the owner may be freed. An inactive owner
  // does not stop a timer.
  auto alive = [](const Timer& t) {
    if (t.cancelled || t.token.expired()) return false;
    return !t.owner || !t.owner->object().isDestroyed();
  };
  dueTimers_.clear();
  // Positions are collected and sorted, not the timers themselves, so the list keeps its order and
  // no function object is moved.
  for (size_t i = 0; i < timers_.size(); ++i)
    if (alive(timers_[i]) && timers_[i].due <= now + kTimeEpsilon) dueTimers_.push_back(i);
  std::sort(dueTimers_.begin(), dueTimers_.end(), [&](size_t a, size_t b) {
    return timers_[a].due != timers_[b].due ? timers_[a].due < timers_[b].due : timers_[a].order < timers_[b].order;
  });
  runningTimers_ = true;
  struct RunEnd {
    bool& flag;
    ~RunEnd() { flag = false; }
  } runEnd{runningTimers_};
  for (size_t idx : dueTimers_) {
    Timer& t = timers_[idx];  // timers made by the calls wait in newTimers_: t stays put
    // If the cap is reached the due time is still in the past, so catching up goes on in the next
    // frame.
    for (int n = 0; n < kMaxTimerCatchUp; ++n) {
      // Tested before each call: an earlier timer, or this one's last call, may have cancelled it
      // or destroyed its owner.
      if (!alive(t) || t.due > now + kTimeEpsilon) break;
      // The next due time is set before the call, so a throwing function is not repeated for the
      // same moment. With period 0.01, due 1.00 and now 1.025, it runs for 1.00, 1.01 and 1.02,
      // then waits for 1.03. Period 0 lands just past the slack: one call per frame, and none
      // while game time stands still.
      if (t.period < 0) t.cancelled = true;
      else if (t.period == 0) t.due = now + 2 * kTimeEpsilon;  // every frame
      else t.due += t.period;
      guarded("timer", [&] { t.fn(); });
    }
  }
  runningTimers_ = false;
  std::erase_if(timers_, [&](const Timer& t) { return !alive(t); });
  // Joined after the pass, so these are first looked at in the next frame.
  for (Timer& t : newTimers_) timers_.push_back(std::move(t));
  newTimers_.clear();
}

// ---------------------------------------------------------------- routines

namespace {
// A routine that threw is over; say why, once.
void reportRoutineError(Routine::Handle h) {
  if (!h || !h.promise().error) return;
  try {
    // Rethrowing is how the stored exception's text is reached.
    std::rethrow_exception(h.promise().error);
  } catch (const std::exception& e) {
    log::error("routine failed: ", e.what());
  } catch (...) {
    log::error("routine failed");
  }
  h.promise().error = nullptr;
}
}  // namespace

void World::adoptRoutine(Behaviour* owner, Routine routine) {
  // The routine has already run up to its first wait. If it finished there, no slot is made and
  // its frame is freed when the parameter goes out of scope.
  if (routine.done()) {
    reportRoutineError(routine.handle());  // it may have thrown before its first wait
    return;
  }
  // release() hands the frame to the slot; from here the world must destroy it, as a slot does not
  // do so itself.
  RoutineSlot slot{routine.release(), owner, owner->lifetimeToken()};
  scheduleWait(slot);
  routines_.push_back(slot);
}

// Turns a relative wait into a deadline counted from now, not from the previous deadline. At 30
// frames a second waitSeconds(0.05f) takes two frames, about 0.067 seconds, and the excess is not
// made up by the next wait.
void World::scheduleWait(RoutineSlot& slot) {
  auto& p = slot.handle.promise();
  slot.wait = p.wait;
  switch (p.wait) {
    case WaitKind::GameSeconds: slot.until = time_.time + p.amount; break;
    case WaitKind::RealSeconds: slot.until = time_.unscaledTime + p.amount; break;
    // At least one frame: on frame 10, nextFrame(0) and nextFrame(1) both resume on frame 11.
    case WaitKind::Frames: slot.until = static_cast<double>(time_.frameCount) + std::max(1.0, p.amount); break;
    case WaitKind::None: slot.wait = WaitKind::Frames; slot.until = static_cast<double>(time_.frameCount) + 1; break;
  }
}

void World::stopRoutinesOf(const Behaviour* owner) {
  // Marked only: a routine may be stopping itself while it runs; the handle goes later.
  for (auto& slot : routines_)
    if (slot.owner == owner) slot.owner = nullptr;
}

void World::runRoutines() {
  // The null owner and the token are tested first, because the later tests follow the pointer.
  auto ownerGone = [](const RoutineSlot& s) {
    return !s.owner || s.token.expired() || s.owner->object().isDestroyed() || !s.owner->object().activeInHierarchy();
  };
  // Routines started by a resumed one are added past this count and get their first turn in the
  // next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (!routines_[i].handle || ownerGone(routines_[i])) continue;
    const RoutineSlot& s = routines_[i];
    bool due = false;
    switch (s.wait) {
      case WaitKind::GameSeconds: due = time_.time + kTimeEpsilon >= s.until; break;
      case WaitKind::RealSeconds: due = time_.unscaledTime + kTimeEpsilon >= s.until; break;
      default: due = static_cast<double>(time_.frameCount) >= s.until; break;
    }
    if (!due) continue;
    // Copied out because resuming may start another routine and reallocate routines_. The slot is
    // looked up again afterwards for the same reason.
    Routine::Handle h = routines_[i].handle;
    h.resume();
    reportRoutineError(h);
    if (!h.done()) scheduleWait(routines_[i]);
  }
  // Frames are destroyed only after the pass, when none of the routines it resumed is still
  // running. A finished one stays suspended at its end, so done() can still be asked.
  for (auto& slot : routines_)
    if (slot.handle && (slot.handle.done() || ownerGone(slot))) {
      slot.handle.destroy();
      slot.handle = {};
    }
  std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

// ---------------------------------------------------------------- templates and scenes

void World::registerTemplate(std::string name, TemplateFactory factory) { templates_[std::move(name)] = std::move(factory); }

bool World::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

namespace {
// Counts nested builds, such as a template made inside a scene builder, and counts back down even
// when an exception passes through.
struct ConstructionScope {
  int& depth;
  explicit ConstructionScope(int& d) : depth(d) { ++depth; }
  ~ConstructionScope() { --depth; }
};
}  // namespace

Object* World::build(std::string_view templateName, const std::function<void(Object*)>& place) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    log::error("unknown template '", templateName, "'");
    return nullptr;
  }
  Object* root = nullptr;
  // Remembers where this build's objects begin, so a failure inside an outer build discards only
  // its own.
  const size_t firstMade = unborn_.size();
  {
    ConstructionScope scope(constructionDepth_);
    // A copy, so the running factory survives if it registers its own name again.
    auto factory = it->second;
    guarded("template", [&] { root = factory(*this); });
    // Placed before any hook runs, so onCreate already sees the final position or parent.
    if (root) place(root);
  }
  if (!root) discardUnborn(firstMade);  // a factory that failed leaves nothing half-built
  finishConstruction();
  // A hook may have destroyed the root as it came to life; the caller then gets null.
  return root && !root->destroyed_ ? root : nullptr;
}

// Objects made since unborn_ held `from` of them never come to life; they go at the end of the frame.
void World::discardUnborn(size_t from) {
  for (size_t i = from; i < unborn_.size(); ++i) unborn_[i]->markDestroyed();
  if (unborn_.size() > from) anyDestroyed_ = true;
}

// Objects made while a template or scene was being built come to life together, so their
// created hooks can find each other.
void World::finishConstruction() {
  // In a nested build nothing happens yet: the outermost one brings everything to life.
  if (constructionDepth_ != 0) return;
  // Taken out first, because the hooks may build more templates, which fill and empty unborn_
  // themselves.
  auto born = std::move(unborn_);
  unborn_.clear();
  for (auto* o : born) bringToLife(o);
}

Object* World::instantiate(std::string_view name, Vec3 position, Vec3 rotation) {
  return build(name, [&](Object* root) {
    root->setPosition(position);
    root->setRotation(rotation);
  });
}

Object* World::instantiateUnder(std::string_view name, Object* parent) {
  return build(name, [&](Object* root) {
    if (parent) root->setParent(parent, false);
  });
}

void World::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> World::sceneNames() const {
  std::vector<std::string> out;
  for (auto& [name, builder] : scenes_) out.push_back(name);
  return out;
}

void World::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log::error("unknown scene '", name, "'");
    return;
  }
  // A later request in the same frame replaces this one.
  pendingScene_ = std::string(name);
}

void World::switchScene() {
  if (pendingScene_.empty()) return;
  // Cleared before the switch, so a scene requested while the new one is being built stays pending
  // until the next frame's end.
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  replaceScene(name);
}

bool World::loadSceneNow(std::string_view name) {
  if (inStep_) {
    // Inside a frame the objects being updated must outlive it: switch at its end instead.
    loadScene(name);
    // Here true means only that the scene is known and its switch is queued.
    return hasScene(name);
  }
  return replaceScene(name);
}

// Marks the scene's root objects (but those that live across loads) for removal; false when
// there were none left.
bool World::leaveScene() {
  bool any = false;
  for (auto& o : objects_)
    if (!o->parent_ && !o->keepAcrossScenes_ && !o->destroyed_) {
      o->markDestroyed();
      any = true;
    }
  anyDestroyed_ = anyDestroyed_ || any;
  return any;
}

bool World::replaceScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log::error("unknown scene '", name, "'");
    return false;
  }
  sceneLoading_ = std::string(name);
  // Called while the old scene's objects still exist, so services can read what they need from
  // them.
  forEachService("service beforeSceneLoad", [&](Service& s) { s.beforeSceneLoad(*this); });
  // Hooks of the leaving objects may make new ones; those leave too (a few rounds at most).
  for (int round = 0; round < kSceneTeardownRounds && leaveScene(); ++round) removeDestroyed();
  // Changed after the teardown: onDestroy hooks of the old scene still read its name in
  // currentScene(), and the new one in sceneLoading().
  currentScene_ = std::string(name);
  {
    ConstructionScope scope(constructionDepth_);
    auto builder = it->second;
    // If the builder throws, the failure is logged, the objects it had made still come to life,
    // and the switch counts as done.
    guarded("scene build", [&] { builder(*this); });
  }
  finishConstruction();
  sceneLoading_.clear();
  ++scenesLoaded_;
  return true;
}

}  // namespace vx
