// Two copies of the game on loopback: a host (in a level with phones as controllers, or on the
// pairing panel) and a controller copy on the controller screen whose input script joins the
// host and presses its buttons. The host's report shows what the other process did.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/app/LinkHostFixture.h"

using namespace link_host;

namespace {

struct Runs {
  testing_support::ProgramRun host, controller;
};

// A host copy with `hostArgs`, then a controller copy on "BtController" running `script`.
Runs runBoth(std::vector<std::string> hostArgs, const std::string& script) {
  const uint16_t port = freePort();
  const auto base = fs::temp_directory_path() / ("vx_two_copies_" + std::to_string(::getpid()));
  fs::remove_all(base);
  const std::string portText = std::to_string(port);
  for (const auto& a : {"--headless", "--realtime", "--link-port"}) hostArgs.push_back(a);
  hostArgs.push_back(portText);
  hostArgs.push_back("--data-dir");
  hostArgs.push_back((base / "host").string());
  auto host = HostCopy::start(hostArgs);
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the host advertises first
  auto controller = HostCopy::start({"--headless", "--realtime", "--scene", "BtController", "--frames", "300", "--input",
                                     std::string(VX_TEST_SOURCE_DIR) + "/link-scripts/" + script, "--link-port", portText,
                                     "--link-loopback", "--data-dir", (base / "controller").string()});
  Runs runs;
  if (controller.run.wait_for(std::chrono::seconds(60)) == std::future_status::ready) runs.controller = controller.run.get();
  if (host.run.wait_for(std::chrono::seconds(60)) == std::future_status::ready) runs.host = host.run.get();
  fs::remove_all(base);
  return runs;
}

TEST(LinkTwoCopies, AControllerCopyDrivesPlayerOneOfAHostCopy) {
  const auto runs = runBoth({"--level-set", "1", "--level", "1", "--phones", "--frames", "420"}, "join_up_fire.txt");
  const auto& c = runs.controller;
  const auto& h = runs.host;
  ASSERT_EQ(c.exitCode, 0) << c.output;
  ASSERT_EQ(h.exitCode, 0) << h.output;
  EXPECT_NE(c.output.find("responseStatus: Accepted"), std::string::npos) << c.output;
  const auto report = lastJson(h.output);
  ASSERT_TRUE(report.contains("phones")) << h.output;
  EXPECT_GT(report["phones"]["p1_moved"].get<double>(), 0.1) << h.output;
  EXPECT_GT(report["phones"]["p1_fire_frames"].get<int>(), 10) << h.output;
}

TEST(LinkTwoCopies, FireOnTheControllerStartsTheGameFromThePairingPanel) {
  const auto runs = runBoth({"--scene", "PhonePairing", "--frames", "360"}, "join_fire.txt");
  ASSERT_EQ(runs.controller.exitCode, 0) << runs.controller.output;
  ASSERT_EQ(runs.host.exitCode, 0) << runs.host.output;
  EXPECT_EQ(lastJson(runs.host.output)["scene"], "Menu") << runs.host.output;
}

// Another program holds the link's port: the host says so once, and the level plays on.
TEST(LinkTwoCopies, APortInUseIsReportedAndTheLevelPlaysOn) {
  const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t n = sizeof a;
  ::getsockname(holder, reinterpret_cast<sockaddr*>(&a), &n);
  const auto data = fs::temp_directory_path() / ("vx_port_in_use_" + std::to_string(::getpid()));
  const auto run = testing_support::runProgram(VX_GAME_BINARY, {"--headless", "--level-set", "1", "--level", "1", "--phones", "--frames", "90",
                                                                "--link-port", std::to_string(ntohs(a.sin_port)), "--data-dir", data.string()});
  ::close(holder);
  fs::remove_all(data);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("The link port " + std::to_string(ntohs(a.sin_port)) + " cannot be used"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("\nlink: "), std::string::npos) << "no advertising line: " << run.output;
  EXPECT_EQ(lastJson(run.output)["frames"], 90);
}

}  // namespace
