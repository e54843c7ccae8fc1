// Two copies of the game on loopback: a host in a level with phones as controllers, and a
// controller copy on the controller screen whose input script joins the host and presses Up
// and Fire. The host's report shows player 1 driven and firing from the other process.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/app/LinkHostFixture.h"

using namespace link_host;

namespace {

TEST(LinkTwoCopies, AControllerCopyDrivesPlayerOneOfAHostCopy) {
  const uint16_t port = freePort();
  const auto base = fs::temp_directory_path() / ("vx_two_copies_" + std::to_string(::getpid()));
  fs::remove_all(base);
  const std::string portText = std::to_string(port);
  auto host = HostCopy::start({"--headless", "--realtime", "--level-set", "1", "--level", "1", "--phones", "--frames", "420",
                               "--link-port", portText, "--data-dir", (base / "host").string()});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the host advertises first
  auto controller = HostCopy::start({"--headless", "--realtime", "--scene", "BtController", "--frames", "300", "--input",
                                     std::string(VX_TEST_SOURCE_DIR) + "/link-scripts/join_up_fire.txt", "--link-port", portText,
                                     "--link-loopback", "--data-dir", (base / "controller").string()});
  ASSERT_EQ(controller.run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  ASSERT_EQ(host.run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  const auto c = controller.run.get();
  const auto h = host.run.get();
  fs::remove_all(base);
  ASSERT_EQ(c.exitCode, 0) << c.output;
  ASSERT_EQ(h.exitCode, 0) << h.output;
  EXPECT_NE(c.output.find("responseStatus: Accepted"), std::string::npos) << c.output;
  const auto report = lastJson(h.output);
  ASSERT_TRUE(report.contains("phones")) << h.output;
  EXPECT_GT(report["phones"]["p1_moved"].get<double>(), 0.1) << h.output;
  EXPECT_GT(report["phones"]["p1_fire_frames"].get<int>(), 10) << h.output;
}

}  // namespace
