/*
 * Matches this device's unique id against the test-device table and keeps the result in statics,
 * which each new instance overwrites; a reference from getInstance dangles once a later call
 * passes bInitAgain.
 */
#include "game/ads/QVAdTest.h"

#include "engine/core/Log.h"
#include "engine/runtime/Context.h"
#include "game/ads/AdSettings.h"

QVAdTest& QVAdTest::getInstance(vx::Context& context, bool bInitAgain) {
  if (bInitAgain) instance.reset();
  if (!instance) instance = std::make_unique<QVAdTest>(context);
  return *instance;
}

QVAdTest::QVAdTest(vx::Context& context) {
  testDeviceIds = game::AdSettings::testDevices(context.assets());
  strTestDeviceThis.clear();
  const std::string& device = context.device().uniqueId;
  // No break: the last matching row wins.
  for (const auto& row : testDeviceIds)
    if (!device.empty() && row[0] == device) strTestDeviceThis = row[1];
  vx::log::info("ads: ", strTestDeviceThis.empty() ? "not a test device" : "test device " + strTestDeviceThis);
}
