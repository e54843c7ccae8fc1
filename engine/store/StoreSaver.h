#pragma once
// Joins the store to the frame loop: pending writes go to disk when a scene changes and when
// the world shuts down (the game also saves where it must be sure).
#include "engine/core/Service.h"
#include "engine/store/Store.h"

namespace vx {

class StoreSaver : public Service {
 public:
  explicit StoreSaver(Store& store) : store_(store) {}
  ServicePhase phase() const override { return ServicePhase::Store; }
  void beforeSceneLoad(World&) override { store_.save(); }
  void shutdown(World&) override { store_.save(); }

 private:
  Store& store_;
};

}  // namespace vx
