/*
 * Registers the panel with the UiSystem and tests membership by climbing an object's parents.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace vx {

void FocusScope::attached() { world().service<UiSystem>().addScope(this); }

bool FocusScope::contains(const Object& o) const {
  // The climb starts at the object itself, so the panel's own object counts as inside.
  for (const Object* p = &o; p; p = p->parent())
    if (p == &object()) return true;
  return false;
}

}  // namespace vx
