#pragma once
// Joins the store to the frame loop: pending writes go to disk when a scene changes and when
// the world shuts down (the game also saves where it must be sure).
#include "engine/core/Service.h"
#include "engine/store/Store.h"

namespace vx {

class StoreSaver : public Service {
 public:
  void beforeSceneLoad(World&) override { store().save(); }
  void shutdown(World&) override { store().save(); }
};

}  // namespace vx
