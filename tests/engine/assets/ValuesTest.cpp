#include "engine/assets/Values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "tests/engine/store/TestSupport.h"

namespace {

using nlohmann::json;

class ValuesLog : public ::testing::Test {
 protected:
  vx::test::LogCapture log;
  std::vector<std::string>& warnings = log.lines;
};

// Warnings are once per table and key for the whole process, so each test names its own table.
TEST_F(ValuesLog, TypedReadsWithDefaults) {
  const vx::Values v(json::parse(R"({"hp": 3, "speed": 1.5, "whole": 4.0, "name": "bot",
                                     "armored": true, "big": 5000000000})"), "values/typed");
  EXPECT_EQ(v.integer("hp", 0), 3);
  EXPECT_EQ(v.integer("whole", 0), 4);
  EXPECT_EQ(v.number("hp", 0), 3.0f);
  EXPECT_EQ(v.number("speed", 0), 1.5f);
  EXPECT_EQ(v.string("name", ""), "bot");
  EXPECT_TRUE(v.flag("armored", false));
  EXPECT_TRUE(v.has("hp"));
  EXPECT_FALSE(v.has("nothing"));
  EXPECT_TRUE(warnings.empty());

  // Wrongly typed or missing: each read gives its default.
  EXPECT_EQ(v.integer("speed", -1), -1);  // fractional
  EXPECT_EQ(v.integer("big", -1), -1);    // does not fit
  EXPECT_EQ(v.integer("name", -1), -1);
  EXPECT_EQ(v.number("name", 0.5f), 0.5f);
  EXPECT_EQ(v.string("hp", "d"), "d");
  EXPECT_FALSE(v.flag("hp", false));  // no number-as-bool
  EXPECT_TRUE(v.flag("missing", true));
  EXPECT_EQ(warnings.size(), 5u);  // one per key: "name" and "hp" were misread twice
  for (const auto& w : warnings) EXPECT_NE(w.find("values/typed"), std::string::npos) << w;
}

TEST_F(ValuesLog, AProblemKeyIsReportedOnce) {
  const vx::Values v(json::object(), "values/once");
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(v.number("reloadTime", 2.0f), 2.0f);
  const vx::Values again(json::object(), "values/once");
  EXPECT_EQ(again.integer("reloadTime", 1), 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("values/once"), std::string::npos);
  EXPECT_NE(warnings[0].find("reloadTime"), std::string::npos);
}

TEST_F(ValuesLog, ChildTablesNameTheirPath) {
  const vx::Values v(json::parse(R"({"shell": {"speed": 6}, "hp": 1})"), "values/child");
  EXPECT_EQ(v.child("shell").integer("speed", 0), 6);
  EXPECT_EQ(v.child("shell").table(), "values/child.shell");
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(v.child("hp").integer("speed", 9), 9);  // not a table: empty
  ASSERT_EQ(warnings.size(), 2u);                   // the child and then its key
  EXPECT_NE(warnings[1].find("values/child.hp"), std::string::npos) << warnings[1];
}

TEST_F(ValuesLog, AMissingOrNonObjectTableReadsAsEmpty) {
  vx::Assets assets;  // no root: nothing on disk
  assets.setText("values/list.json", "[1, 2]");
  EXPECT_EQ(assets.values("values/absent").integer("hp", 5), 5);
  EXPECT_EQ(assets.values("values/list").integer("hp", 6), 6);
  EXPECT_TRUE(vx::Values().object().empty());
  ASSERT_EQ(warnings.size(), 4u);  // each table, then each key
  EXPECT_NE(warnings[0].find("values/absent"), std::string::npos);
  EXPECT_NE(warnings[2].find("values/list"), std::string::npos);
}

}  // namespace
