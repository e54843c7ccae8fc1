#pragma once
// Components hang on objects. Behaviours are components with the game's entry points.
//
// Lifecycle of a behaviour (see World.h for the whole frame order):
//   onCreate   once, when its object first is live and active (at creation for active objects)
//   onEnable   after onCreate, and whenever it becomes enabled on an active object
//   onStart    once, before its first onUpdate; for behaviours made during a frame, next frame
//   onUpdate   every frame while enabled and active, frame time in world().time()
//   onFixedUpdate   every physics step while enabled and active
//   onTriggerEnter / onTriggerExit / onContact   from the physics step
//   onDisable  when disabled or deactivated, and before destruction if it was enabled
//   onDestroy  once, when its object is removed at the end of the frame
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vx {

class Context;  // engine/runtime
class Object;
class World;
class Behaviour;
class Collider;  // engine/physics

class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override = default;

  Object& object() const { return *object_; }
  World& world() const;
  // The run's platform services (store, assets, analytics, device), through the world.
  Context& context() const;

  template <class T> T* get() const;

  // Named messages: sendMessage(name) on the object runs every handler of that name.
  void onMessage(std::string name, std::function<void()> handler) {
    handlers_.push_back(std::make_unique<Handler>(Handler{std::move(name), std::move(handler)}));
  }
  int runMessage(std::string_view name);

  // This component as a behaviour, or nullptr (no cast needed).
  Behaviour* asBehaviour();

 protected:
  // Engine components (colliders, sprites) hook here; behaviours use the entry points below.
  virtual void attached() {}                 // the object is live (created and active once)
  virtual void activeChanged(bool /*active*/) {}  // object's active-in-hierarchy changed
  virtual void detached() {}                 // about to be removed

 private:
  friend class Object;
  friend class World;
  friend class Behaviour;
  struct Handler {
    std::string name;
    std::function<void()> run;
  };
  Object* object_ = nullptr;
  uint32_t index_ = 0;  // place among its object's components
  bool attached_ = false;
  bool behaviour_ = false;
  // Each handler has a place of its own: one may add handlers while it runs.
  std::vector<std::unique_ptr<Handler>> handlers_;
};

class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = true; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Timers on game time; they stop when the object is destroyed.
  void invoke(std::function<void()> fn, float delay);
  void invokeRepeating(std::function<void()> fn, float firstDelay, float period);
  void cancelInvokes();
  bool isInvoking() const;

  // Starts a routine now; it runs up to its first wait before this returns.
  void startRoutine(Routine routine);
  void stopRoutines();

  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onContact(Collider& /*other*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class World;
  friend class Object;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
};

inline Behaviour* Component::asBehaviour() { return behaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

}  // namespace vx
