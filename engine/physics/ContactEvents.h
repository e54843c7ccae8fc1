#pragma once
// The trigger and contact events of a physics step. Box2D's callbacks and the engine's own
// pair tracking only note them; deliver() hands them out after the step, ordered by the two
// colliders' creation order, to the behaviours of both colliders' objects and of the objects
// of the bodies they belong to. An event is skipped when either side is gone, destroyed or
// inactive by the time it comes up.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace vx {

class Behaviour;
class Collider;

class ContactEvents {
 public:
  enum class Kind : uint8_t { TriggerExit, TriggerEnter, Contact };

  void note(Kind kind, Collider* a, Collider* b);
  // Events noted while delivering wait for the next call.
  void deliver();

 private:
  struct Event {
    Kind kind;
    Ref<Collider> a, b;  // a was made first
    uint64_t first, second;
    size_t noted;  // place among the step's events
  };
  template <class Call>
  void dispatch(const Ref<Collider>& self, const Ref<Collider>& other, const char* what, Call call);

  // Both lists keep their room between steps, so a steady step allocates nothing.
  std::vector<Event> pending_, delivering_;
  std::vector<Ref<Behaviour>> listeners_;
};

}  // namespace vx
