/*
 * Hands word lists, as a shell would split them and without the program name, to the command-line
 * parser and checks what comes back. A result holds either the parsed options or an error text, so
 * the tests look at whether options are present before they trust anything else. One test reads
 * back parsed values, and two tables cover the combinations that must be refused and those that
 * must pass.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(Options, ParsesValuesInBothForms) {
  // --seed=42 and --level=7 carry their value after the equals sign, while --frames takes the next
  // word. --headless takes none, so --frames after it must still be read as an option.
  auto r = app::parseOptions({"--headless", "--frames", "90", "--seed=42", "--level-set", "1", "--level=7",
                              "--players", "2", "--input", "random"});
  // ASSERT, not EXPECT: the lines below dereference the options, which must not happen when
  // parsing failed.
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 90);
  EXPECT_EQ(r.options->seed, 42u);
  EXPECT_EQ(r.options->levelSet, 1);
  EXPECT_EQ(r.options->level, 7);
  EXPECT_EQ(r.options->players, 2);
  EXPECT_EQ(r.options->input, "random");
  // A window size sizes a window only.
  r = app::parseOptions({"--window=800x600"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->windowWidth, 800);
}

TEST(Options, RejectsBadInputWithAMessage) {
  // Each row pairs a command line with a piece of the error it must cause, so the rest of the
  // wording may change freely. Level set 0 is valid, as the accepted list below shows; its row
  // fails only because --level is absent.
  const struct {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--window", "0x0"}, "--window"},
      {{"--window", "800"}, "--window"},
      {{"--players", "3"}, "--players"},
      {{"--frames", "-5"}, "--frames"},
      {{"--seed", "-5"}, "0 or more"},
      {{"--frames"}, "needs a value"},
      {{"--level", "seven"}, "--level"},
      {{"--bogus"}, "unknown option"},
      {{"--headless=1"}, "unknown option"},
      {{"--headless", "--level", "3"}, "--level-set and --level must be given together"},
      {{"--level-set", "0"}, "--level-set and --level must be given together"},
      {{"--level-set", "9", "--level", "1"}, "level set 9 does not exist"},
      {{"--level-set", "1", "--level", "2", "--scene", "Empty"}, "--scene cannot be combined"},
      {{"--level-set", "1", "--level", "2", "--input", "random"}, "--input applies only to headless level runs"},
      {{"--headless", "--scene", "Empty", "--input", "random"}, "--input applies only to headless level runs"},
      {{"--scene", "Empty", "--input", "moves.txt"}, "--input applies only to headless"},
      {{"--headless", "--phones"}, "--phones hosts a level"},
      {{"--level-set", "1", "--level", "2", "--realtime"}, "--realtime applies only to headless runs"},
      {{"--link-port", "0"}, "--link-port"},
      {{"--link-port", "70000"}, "--link-port"},
      {{"--pad-port", "70000"}, "--pad-port"},
      {{"--pad-port", "-1"}, "--pad-port"},
      {{"--level-set", "1", "--level", "2", "--repeat"}, "--repeat applies only to headless level runs"},
      {{"--headless", "--repeat"}, "--repeat applies only to headless level runs"},
  };
  for (const auto& c : cases) {
    auto r = app::parseOptions(c.args);
    // EXPECT lets the remaining rows run after a failure. The label reads the first word, so no
    // row may be empty.
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

TEST(Options, AcceptsWhatAppliesWhereItApplies) {
  const std::vector<std::string> fine[] = {
      {"--headless", "--level-set", "0", "--level", "1", "--input", "random", "--repeat"},
      {"--level-set", "1", "--level", "47", "--input", "none"},  // no input is no input anywhere
      {"--headless", "--scene", "Empty", "--frames", "5"},
      {"--headless", "--realtime", "--scene", "BtController", "--input", "join.txt", "--link-port", "40000"},
      {"--headless", "--realtime", "--level-set", "1", "--level", "1", "--phones"},
      {"--level-set", "0", "--level", "2", "--phones"},
      {"--headless", "--level-set", "1", "--level", "1", "--phones", "--pad-port", "0"},  // any free port
      {"--scene", "Empty"},
  };
  for (const auto& args : fine) {
    const auto r = app::parseOptions(args);
    // The label reads two words, so every row here needs at least two, even if one would parse.
    EXPECT_TRUE(r.options) << args[0] << " " << args[1] << ": " << r.error;
  }
}

}  // namespace
