#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ParsesValuesInBothForms) {
  auto r = app::parseOptions({"--headless", "--frames", "90", "--seed=42", "--level-set", "1", "--level=7",
                              "--players", "2", "--window", "800x600", "--input", "random"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 90);
  EXPECT_EQ(r.options->seed, 42u);
  EXPECT_EQ(r.options->levelSet, 1);
  EXPECT_EQ(r.options->level, 7);
  EXPECT_EQ(r.options->players, 2);
  EXPECT_EQ(r.options->windowWidth, 800);
  EXPECT_EQ(r.options->input, "random");
}

TEST(Options, RejectsBadInputWithAMessage) {
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--window", "0x0"}, "--window"},
      {{"--window", "800"}, "--window"},
      {{"--players", "3"}, "--players"},
      {{"--frames", "-5"}, "--frames"},
      {{"--frames"}, "needs a value"},
      {{"--level", "seven"}, "--level"},
      {{"--bogus"}, "unknown option"},
      {{"--headless=1"}, "unknown option"},
  };
  for (const auto& c : cases) {
    auto r = app::parseOptions(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

}  // namespace
