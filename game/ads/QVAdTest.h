#pragma once
// Recognises the developers' own devices, so that every ad request made on one is marked as a
// test request: the device's unique id is looked up in the test-device table of the ad
// settings. Created lazily; the ad wrappers create it afresh before each request.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx {
class Context;
}

class QVAdTest {
 public:
  // Rows: the device's unique id in lower-case hex, its test-device id, a label.
  static inline std::vector<std::array<std::string, 3>> testDeviceIds;
  // The test-device id of this device; "" when it is not in the table.
  static inline std::string strTestDeviceThis;
  static inline std::unique_ptr<QVAdTest> instance;

  // With bInitAgain the current instance is dropped first; one is made (scanning the table)
  // when there is none.
  static QVAdTest& getInstance(vx::Context& context, bool bInitAgain);
  std::string getTestDeviceID() const { return strTestDeviceThis; }
  bool isTestDevice() const { return !strTestDeviceThis.empty(); }

  explicit QVAdTest(vx::Context& context);
};
