#pragma once
// Decides once per process whether this is a TV (started with --tv, or TV mode stored on),
// whether the wireless-controller link can run here, and whether it is a handheld (a touch
// screen); reports the result as analytics user properties.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

namespace vx {
class Object;
namespace sdk {
class Analytics;
}
}

class DetectAndroidTV : public vx::Behaviour, public RegisteredInstance<DetectAndroidTV> {
 public:
  static inline bool m_bIsDetected = false;
  static inline bool m_sbIsTV = false;
  static inline bool m_sbIsBluetooth = false;
  static inline bool m_sbIsMobile = false;

  vx::Ref<vx::Object> detectionText;  // optional diagnostic label
  bool m_bIsDetectedPrev = false;

  void onCreate() override;
  void onDestroy() override;
  void DoAwake();
  void CheckTVFlow();
  static bool CheckBtAdapter();
  static void DetectAgain();
  bool isJustDetected();
};

// A named analytics event with no parameters.
class AnWrapQV {
 public:
  static void LogAnalyticsEvent(vx::sdk::Analytics& analytics, const std::string& name);
  static void anEvent(vx::sdk::Analytics& analytics, const std::string& name) { LogAnalyticsEvent(analytics, name); }
};
