#pragma once
// The world: every object, the current scene, time, timers, routines and the services
// (physics, input, audio, UI) that join the frame loop.
//
// One frame, step(dt):
// Services are called in their phases' order (Service.h); the frame with its backend around
// it is described in engine/runtime/FrameLoop.h.
//   1. time advances (frame time = dt x time scale); services' beginFrame (input polls)
//   2. onStart of every behaviour queued before this frame (made during a frame: next frame)
//   3. physics: as many fixed steps as scaled time has accrued; per step every behaviour's
//      onFixedUpdate, then the services' fixedStep (trigger and contact events arrive here)
//   4. onUpdate of every started, enabled behaviour on an active object (creation order)
//   5. due timers, then due routines, on game time (time scale 0 freezes both)
//   6. services' lateFrame
//   7. destroyed objects are removed (onDisable, onDestroy), then a requested scene switch
// Drawing is the backend's, after step().
//
// Everything runs on one thread. A failure inside a hook is logged and the frame goes on.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"

namespace vx {

class Context;  // engine/runtime: the run's platform services

class World {
 public:
  using SceneBuilder = std::function<void(World&)>;
  // Builds an object tree and returns its root. Numbers come from data (assets/values).
  using TemplateFactory = std::function<Object*(World&)>;

  // A world of its own, without platform services (engine tests).
  explicit World(uint64_t seed = 1);
  // A world whose objects reach `context` (store, assets, analytics, device); it must outlive
  // the world.
  explicit World(Context& context, uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  bool hasContext() const { return context_ != nullptr; }
  // The platform services; a world made without them throws std::logic_error (a hook that asks
  // has that failure logged like any other).
  Context& context() const;

  // --- the frame loop ---
  void step(float unscaledDelta);
  // Steps n frames of exactly 1 / targetFrameRate seconds.
  void stepFrames(int n);
  const Time& time() const { return time_; }
  void setTimeScale(float scale);
  void setTargetFrameRate(int fps);
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- objects ---
  // A new active object at the origin; live at once unless a template or scene is being built.
  Object* create(std::string name, Object* parent = nullptr);
  // Queues removal at the end of this frame, or after `delay` seconds of game time.
  void destroy(Object* object, float delay = 0);
  // Keeps a root object (and its subtree) alive when another scene loads.
  void keepAcrossScenes(Object* object);

  Object* findObject(std::string_view name) const;  // first active object of that name
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  // Components by type, in creation order of their objects (and their order on an object),
  // from an index by type: no walk over every object.
  template <class T> T* findComponent(bool includeInactive = false) const {
    T* best = nullptr;
    forEachBucketOf<T>([&](const TypeBucket& bucket) {
      for (Component* c : bucket.items) {
        if (best && !before(*c, *best)) break;  // the bucket is in order: nothing earlier follows
        if (counts(*c, includeInactive)) {
          best = bucketCast<T>(c);
          break;
        }
      }
    });
    return best;
  }
  template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    eachComponent<T>([&](T* t) { out.push_back(t); }, includeInactive);
    return out;
  }
  // Calls fn(T*) for each, in the same order, without making a list (when one exact type is
  // a T, which is the usual case). fn must not add components.
  template <class T, class Fn> void eachComponent(Fn&& fn, bool includeInactive = false) const {
    const TypeBucket* only = nullptr;
    int buckets = 0;
    forEachBucketOf<T>([&](const TypeBucket& bucket) {
      only = &bucket;
      ++buckets;
    });
    if (buckets == 1) {
      for (Component* c : only->items)
        if (counts(*c, includeInactive)) fn(bucketCast<T>(c));
      return;
    }
    std::vector<Component*> merged;
    forEachBucketOf<T>([&](const TypeBucket& bucket) {
      for (Component* c : bucket.items)
        if (counts(*c, includeInactive)) merged.push_back(c);
    });
    std::sort(merged.begin(), merged.end(), [](const Component* a, const Component* b) { return before(*a, *b); });
    for (Component* c : merged) fn(bucketCast<T>(c));
  }
  // How many objects were ever made in this world (a frame that made none is a steady one).
  uint64_t objectsMade() const { return nextObjectSerial_ - 1; }
  // Every object, in creation order (destroyed ones until the end of the frame).
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

  // --- templates ---
  void registerTemplate(std::string name, TemplateFactory factory);
  bool hasTemplate(std::string_view name) const;
  // Builds the template at a world position and rotation; nullptr (logged) if unknown.
  Object* instantiate(std::string_view name, Vec3 position = {}, Vec3 rotation = {});
  // Builds it under a parent, keeping the template's local position (world position not kept).
  Object* instantiateUnder(std::string_view name, Object* parent);

  // --- scenes ---
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Switches at the end of the frame. Unknown names are logged and ignored.
  void loadScene(std::string_view name);
  // Switches at once (start-up, tests); called inside a frame, at that frame's end.
  bool loadSceneNow(std::string_view name);
  const std::string& currentScene() const { return currentScene_; }
  const std::string& pendingScene() const { return pendingScene_; }
  // During a switch (the services' beforeSceneLoad, the old scene's leaving, the new one's
  // build): the scene being loaded; empty otherwise.
  const std::string& sceneLoading() const { return sceneLoading_; }
  // How many scenes were built so far (by loadScene or loadSceneNow).
  uint64_t scenesLoaded() const { return scenesLoaded_; }

  // --- services ---
  template <class S> S& service() {
    if (auto* s = findService<S>()) return *s;
    std::unique_ptr<S> made;
    if constexpr (std::is_constructible_v<S, World&>) made = std::make_unique<S>(*this);
    else made = std::make_unique<S>();
    S& ref = *made;
    addService(std::move(made));
    return ref;
  }
  template <class S> S* findService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(S)));
    return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  // Joins a service; the frame calls it in its phase (Service.h), after those of that phase
  // that joined before it.
  template <class S> S& addService(std::unique_ptr<S> s) {
    S& ref = *s;
    serviceIndex_[std::type_index(typeid(S))] = s.get();
    serviceOrder_.push_back(s.get());
    servicesSorted_ = false;
    services_.push_back(std::move(s));
    return ref;
  }

  Random& random() { return random_; }

  // Runs a hook; a failure is logged and goes no further. Any callable: nothing is wrapped
  // or copied, so a hook costs no allocation.
  template <class Hook> static void guarded(const char* what, Hook&& hook) {
    try {
      hook();
    } catch (const std::exception& e) {
      reportFailure(what, e.what());
    } catch (...) {
      reportFailure(what, nullptr);
    }
  }

 private:
  friend class Object;
  friend class Behaviour;

  struct Timer {
    Behaviour* owner;
    std::weak_ptr<void> token;
    double due;
    float period;  // < 0: one-shot
    std::function<void()> fn;
    uint64_t order;
    bool cancelled = false;
  };
  // Every component of one exact type, in (object serial, place on the object) order.
  struct TypeBucket {
    std::vector<Component*> items;
    bool dirty = false;  // holds components of objects being removed
  };
  static bool before(const Component& a, const Component& b) {
    const uint64_t sa = a.object_->serial_, sb = b.object_->serial_;
    return sa != sb ? sa < sb : a.index_ < b.index_;
  }
  static bool counts(const Component& c, bool includeInactive) {
    return !c.object_->destroyed_ && (includeInactive || c.object_->activeInHierarchy());
  }
  template <class T> static T* bucketCast(Component* c) { return dynamic_cast<T*>(c); }
  // Calls fn for every bucket whose type is a T; which types are is found once per type.
  template <class T, class Fn> void forEachBucketOf(Fn&& fn) const {
    std::vector<int8_t>& verdicts = bucketVerdicts_[std::type_index(typeid(T))];
    verdicts.resize(buckets_.size(), -1);
    for (size_t i = 0; i < buckets_.size(); ++i) {
      const TypeBucket& bucket = buckets_[i];
      if (verdicts[i] < 0) {
        if (bucket.items.empty()) continue;  // decided when it holds one
        verdicts[i] = dynamic_cast<T*>(bucket.items.front()) ? 1 : 0;
      }
      if (verdicts[i] && !bucket.items.empty()) fn(bucket);
    }
  }
  static void reportFailure(const char* what, const char* why);
  void indexComponent(Component* c);
  void unindexDying();

  struct RoutineSlot {
    Routine::Handle handle;
    Behaviour* owner;
    std::weak_ptr<void> token;
    WaitKind wait = WaitKind::None;
    double until = 0;
  };

  void bringToLife(Object* o);
  void runCreateHooks(Object* o);
  void onBecameActive(Object* o);
  void onBecameInactive(Object* o);
  void queueStart(Behaviour* b);
  void registerComponent(Component* c);
  void runStarts();
  void runFixedStep();
  void runUpdates();
  void runTimers();
  void runRoutines();
  void removeDestroyed();
  void switchScene();
  bool replaceScene(std::string_view name);
  bool leaveScene();
  void discardUnborn(size_t from);
  // In phase order, by index over the services there were at the start: a hook may add a
  // service (a component made in a click handler asks for its system), which must not
  // invalidate this walk; the newcomer takes its place from the next walk on.
  template <class Fn> void forEachService(const char* what, Fn&& fn) {
    if (!servicesSorted_ && walkingServices_ == 0) sortServices();
    ++walkingServices_;
    const size_t n = serviceOrder_.size();
    for (size_t i = 0; i < n; ++i) {
      Service* s = serviceOrder_[i];
      guarded(what, [&] { fn(*s); });
    }
    --walkingServices_;
  }
  void sortServices();
  void adoptRoutine(Behaviour* owner, Routine routine);
  void scheduleWait(RoutineSlot& slot);
  void addTimer(Behaviour* owner, std::function<void()> fn, float delay, float period);
  void addTimer(Behaviour* owner, std::weak_ptr<void> token, std::function<void()> fn, float delay, float period);
  Object* build(std::string_view templateName, const std::function<void(Object*)>& place);
  void finishConstruction();
  void cancelTimers(const Behaviour* owner);
  bool hasTimers(const Behaviour* owner) const;
  void stopRoutinesOf(const Behaviour* owner);

  Context* context_ = nullptr;
  Time time_;
  double physicsClock_ = 0;  // scaled seconds not yet stepped
  Random random_;
  bool quitRequested_ = false;
  int constructionDepth_ = 0;
  bool inStep_ = false;  // inside step(): scene switches wait for the frame's end
  std::vector<Object*> unborn_;
  std::vector<std::unique_ptr<Object>> objects_;
  uint64_t nextObjectSerial_ = 1;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> startQueue_;
  bool anyDestroyed_ = false;
  std::vector<Timer> timers_;
  std::vector<Timer> newTimers_;  // made while the timers run; they join after
  bool runningTimers_ = false;
  uint64_t timerOrder_ = 0;
  std::vector<TypeBucket> buckets_;
  std::unordered_map<std::type_index, size_t> bucketOf_;
  mutable std::unordered_map<std::type_index, std::vector<int8_t>> bucketVerdicts_;
  // Scratch lists of the frame's passes, kept so that a steady frame allocates nothing.
  std::vector<Behaviour*> starting_;
  std::vector<size_t> dueTimers_;
  std::vector<Object*> dying_, dyingBatch_;
  std::vector<RoutineSlot> routines_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, TemplateFactory, std::less<>> templates_;
  std::string currentScene_;
  std::string pendingScene_;
  std::string sceneLoading_;
  uint64_t scenesLoaded_ = 0;
  std::vector<std::unique_ptr<Service>> services_;  // in the order they joined
  std::vector<Service*> serviceOrder_;              // the same, by phase once sorted
  bool servicesSorted_ = true;
  int walkingServices_ = 0;
  std::map<std::type_index, Service*> serviceIndex_;
};

}  // namespace vx
