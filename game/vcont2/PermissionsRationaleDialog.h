#pragma once
// The window that explains why the controller screen needs the location permission and asks
// for it: "Yes" requests it, "No" declines (the screen then offers to ask again). Laid out on
// a 640 x 480 design screen, scaled to the real one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Object;
namespace platform {
struct Device;
}
}

namespace vcont2 {

class PermissionsRationaleDialog : public vx::Behaviour {
 public:
  static constexpr int kDialogWidth = 300, kDialogHeight = 100;
  static inline bool bDenied = false;         // the user pressed "No"
  static inline bool bPermissionGot = false;  // granted, at the last check

  float DesignWidth = 640, DesignHeight = 480;
  bool windowOpen = true;
  int iFrameCount = 0;

  static void CheckPermissionGot(const vx::platform::Device& device);

  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  vx::Ref<vx::Object> window_;
};

}  // namespace vcont2
