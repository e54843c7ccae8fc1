#pragma once
// Where a phone's browser joins this host, shown while the link advertises: a line that says
// so, the address as a QR code, and the address as text under it. Host screens place one and
// call show() whenever they start or stop advertising; without an address it shows nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vx {
class Image;
class Label;
class Object;
class World;
}  // namespace vx

namespace vcont2 {

class PadAddressView : public vx::Behaviour {
 public:
  vx::Ref<vx::Label> TitleText;
  vx::Ref<vx::Image> QrImage;
  vx::Ref<vx::Label> AddressText;

  // A view of 390 x 260 reference pixels under `parent`, centred at `offset`.
  static PadAddressView* build(vx::World& world, vx::Object* parent, vx::Vec2 offset);

  // Shows the link's current address (a new picture for each advertising round's code).
  void show();
  const std::string& shown() const { return shown_; }

 private:
  std::string shown_;
};

}  // namespace vcont2
