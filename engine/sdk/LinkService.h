#pragma once
// Puts a nearby link into the frame loop: it is polled at the start of every frame, so its
// callbacks run on the main thread between frames. A world without one has no link, and the
// game's link object skips what it would send.
#include <memory>
#include <utility>

#include "engine/core/Service.h"
#include "engine/sdk/NearbyLink.h"

namespace vx::sdk {

class LinkService : public Service {
 public:
  explicit LinkService(std::unique_ptr<NearbyLink> link) : link_(std::move(link)) {}
  NearbyLink& link() { return *link_; }
  ServicePhase phase() const override { return ServicePhase::Link; }
  void beginFrame(World&) override { link_->poll(); }

 private:
  std::unique_ptr<NearbyLink> link_;
};

}  // namespace vx::sdk
