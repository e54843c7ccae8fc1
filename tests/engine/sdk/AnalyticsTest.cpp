#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/sdk/Analytics.h"

namespace {

TEST(Analytics, FileSinkWritesOneJsonObjectPerLine) {
  const auto path = std::filesystem::temp_directory_path() / "vx_analytics_test" / "events.jsonl";
  std::filesystem::remove(path);
  {
    vx::sdk::FileAnalytics a(path.string());
    a.logEvent({"gameover", {{"level_name", std::string("set-1 lev7")}, {"level", int64_t{7}}}});
    a.logEvent("game_begin_stage");
    a.setUserProperty("device", "tv \"quoted\"");
  }
  std::ifstream in(path);
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "gameover");
  EXPECT_EQ(lines[0]["params"]["level"], 7);
  EXPECT_EQ(lines[0]["params"]["level_name"], "set-1 lev7");
  EXPECT_TRUE(lines[1]["params"].empty());
  EXPECT_EQ(lines[2]["value"], "tv \"quoted\"");
}

}  // namespace
