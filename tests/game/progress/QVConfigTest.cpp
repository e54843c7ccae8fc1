/*
 * Checks how configuration lines become a map of strings and how typed getters read from it. Lines
 * go in through addLines, which decides what is kept; the getters then parse on demand and fall
 * back to the caller's default when a key is missing or its text does not parse.
 */
#include <gtest/gtest.h>

#include "game/progress/QVConfig.h"

namespace game {
namespace {

QVConfig configOf(const std::vector<std::string>& lines) {
  QVConfig config;
  config.addLines(lines);
  return config;
}

TEST(QVConfig, StartsWithItsOwnEntryOnly) {
  QVConfig config;
  // A new object already holds a=b, which matters for counting entries and for lines that use the
  // key "a".
  EXPECT_EQ(config.dict1, (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_EQ(config.acSeparator, std::vector<char>{'='});
  EXPECT_EQ(config.GetString("missing"), "");
  EXPECT_EQ(config.GetInt("level_set1_count", 1), 1);
}

TEST(QVConfig, SkipsCommentsAndShortLinesAndTrimsNothing) {
  const QVConfig config = configOf(
      {"// a comment=1", "# another=2", "ab", "level_set0_count=20", "level_set1_count = 47"});
  EXPECT_EQ(config.GetInt("level_set0_count", 1), 20);
  EXPECT_EQ(config.GetInt("level_set1_count", 1), 1);
  // The blank before the separator belongs to the key, so the name without it finds nothing and
  // gets the default.
  EXPECT_EQ(config.GetString("level_set1_count "), " 47");
  EXPECT_EQ(config.GetInt("level_set1_count ", 1), 47);  // surrounding white space parses
  // The built-in entry and the two count lines.
  EXPECT_EQ(config.dict1.size(), 3u);
}

TEST(QVConfig, SplitsAtTheFirstTwoSeparators) {
  // The value is the piece between the first and second separator: "k=1=2" gives 1, and "x==y"
  // gives an empty string. An empty key is accepted too.
  const QVConfig config = configOf({"k=1=2", "x==y", "empty=", "=novalue", "no separator"});
  EXPECT_EQ(config.GetString("k"), "1");
  EXPECT_EQ(config.GetString("x"), "");
  EXPECT_TRUE(config.dict1.contains("empty"));
  EXPECT_EQ(config.GetString("empty"), "");
  EXPECT_EQ(config.GetString(""), "novalue");
  EXPECT_FALSE(config.dict1.contains("no separator"));
}

TEST(QVConfig, ARepeatedKeyEndsTheReading) {
  // The second "one" neither replaces the first value nor is passed over: reading stops there, and
  // "three" is lost.
  const QVConfig config = configOf({"one=1", "two=2", "one=3", "three=3"});
  EXPECT_EQ(config.GetInt("one", 0), 1);
  EXPECT_EQ(config.GetInt("two", 0), 2);
  EXPECT_FALSE(config.dict1.contains("three"));

  // "a" collides with the built-in entry, so reading ends at the first line.
  const QVConfig taken = configOf({"a=z", "later=1"});
  EXPECT_EQ(taken.GetString("a"), "b");
  EXPECT_FALSE(taken.dict1.contains("later"));
}

TEST(QVConfig, GetIntParsesWhole32BitDecimalsOnly) {
  struct Case { std::string value; int expected; };
  // 2147483647 is the largest 32-bit value, and one more gives the default. The smallest is
  // written as a subtraction because 2147483648 does not fit an int before the minus is applied.
  for (const Case& c : {Case{"12", 12}, Case{"-7", -7}, Case{"+7", 7}, Case{" 5\t", 5},
                        Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1},
                        Case{"2147483648", -99}, Case{"5x", -99}, Case{"x5", -99}, Case{"1.5", -99},
                        Case{"+-1", -99}, Case{"- 1", -99}, Case{"  ", -99}, Case{"0x10", -99}}) {
    const QVConfig config = configOf({"key=" + c.value});
    EXPECT_EQ(config.GetInt("key", -99), c.expected) << "'" << c.value << "'";
  }
}

TEST(QVConfig, GetBoolIsTrueExactlyForOne) {
  struct Case { std::string value; bool whenDefaultFalse, whenDefaultTrue; };
  // A value that parses ignores the default, so 2 is false even when the default is true; one that
  // does not parse returns the default.
  for (const Case& c : {Case{"1", true, true}, Case{"0", false, false}, Case{"2", false, false},
                        Case{"yes", false, true}, Case{"true", false, true}, Case{"", false, true}}) {
    const QVConfig config = configOf({"reload_config=" + c.value});
    EXPECT_EQ(config.GetBool("reload_config", false), c.whenDefaultFalse) << c.value;
    EXPECT_EQ(config.GetBool("reload_config", true), c.whenDefaultTrue) << c.value;
  }
  EXPECT_TRUE(configOf({}).GetBool("reload_config", true));
}

}  // namespace
}  // namespace game
