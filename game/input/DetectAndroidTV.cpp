/*
 * Sorts the device into TV, mobile or other and reports the result to analytics and an optional
 * label. Creation runs DoAwake, which loads the stored TV mode before CheckTVFlow uses it.
 * DetectAgain clears the result and repeats that path, and isJustDetected lets a polling caller
 * notice a new result.
 */
#include "game/input/DetectAndroidTV.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/SystemInfo.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Label.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"

void DetectAndroidTV::onCreate() {
  registerInstance();
  DoAwake();
}

void DetectAndroidTV::onDestroy() { unregisterInstance(); }

void DetectAndroidTV::DoAwake() {
  m_bIsDetectedPrev = false;
  game::GlobalQV::m_sbTVMode = game::keys::read(context().store(), game::keys::kTvMode) == 1;
  CheckTVFlow();
}

bool DetectAndroidTV::CheckBtAdapter() {
  const bool up = vx::platform::localNetworkUp();
  vx::log::info(up ? "CheckBtAdapter: not null" : "CheckBtAdapter: null");
  return up;
}

void DetectAndroidTV::CheckTVFlow() {
  // A finished detection stands until DetectAgain clears the flag, so another DoAwake reloads the
  // TV mode without classifying again.
  if (m_bIsDetected) return;
  m_sbIsBluetooth = CheckBtAdapter();
  const bool tv = context().device().television;
  auto* label = detectionText ? detectionText->get<vx::Label>() : nullptr;
  if (tv) vx::log::info("device: a TV set");
  if (label) label->setText(tv ? "Android TV" : "NOT Android TV");
  m_sbIsTV = tv;
  m_bIsDetected = true;
  // The stored mode can only add a TV; when it is off, the device's own answer stays. The label
  // was written from that answer, so it can read "NOT Android TV" followed by "isTV: True".
  if (game::GlobalQV::m_sbTVMode) m_sbIsTV = true;
  const bool handheld = world().service<vx::Input>().touchScreenPresent();
  m_sbIsMobile = !m_sbIsTV && handheld;

  auto& analytics = context().analytics();
  analytics.setUserProperty("platform", m_sbIsTV ? "android-tv" : m_sbIsMobile ? "android-mobile" : "not-tv-not-mobile");
  const std::string prefix = m_sbIsTV ? "TV:" : m_sbIsMobile ? "Mobile:" : "other:";
  analytics.setUserProperty("device_model", prefix + vx::platform::deviceModel());
  analytics.setUserProperty("device_type", prefix);
  analytics.setUserProperty("device_type_systeminfo", handheld ? "Handheld" : "Desktop");
  if (label) {
    auto flag = [](bool b) { return b ? "True" : "False"; };
    label->setText(label->text() + " isTV: " + flag(m_sbIsTV) + " det: " + flag(m_bIsDetected) + " mobile: " + flag(m_sbIsMobile));
  }
}

void DetectAndroidTV::DetectAgain() {
  m_bIsDetected = false;
  // Without an instance only the flag is cleared, and the next onCreate detects afresh.
  if (instance) {
    instance->m_bIsDetectedPrev = false;
    instance->DoAwake();
  }
}

// True once per detection: the call that returns it also sets m_bIsDetectedPrev, which DoAwake
// resets.
bool DetectAndroidTV::isJustDetected() {
  if (!m_bIsDetectedPrev && m_bIsDetected) {
    m_bIsDetectedPrev = true;
    return true;
  }
  return false;
}

void AnWrapQV::LogAnalyticsEvent(vx::sdk::Analytics& analytics, const std::string& name) { analytics.logEvent(name); }
