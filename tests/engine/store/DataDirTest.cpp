/*
 * Checks the order in which dataDir() picks its folder, an override first, then XDG_DATA_HOME,
 * then HOME, and that Store::defaultPath() puts store.sqlite inside it.
 */
#include "engine/store/DataDir.h"

#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "tests/engine/store/TestSupport.h"

namespace {

using vx::test::ScopedEnv;

TEST(DataDir, OverrideThenXdgThenHome) {
  struct Case {
    const char* overrideDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/games/saves", "/xdg", "/home/p", "/games/saves"},
      {nullptr, "/xdg", "/home/p", "/xdg/varnox2d"},
      {nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/varnox2d"},  // relative: ignored
      {nullptr, nullptr, "/home/p", "/home/p/.local/share/varnox2d"},
      {nullptr, "", nullptr, "varnox2d"},
  };
  // ScopedEnv puts both variables back after each row, but the override outlives the loop, so it
  // is cleared at the end for later tests.
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    vx::setDataDirOverride(c.overrideDir ? c.overrideDir : "");
    EXPECT_EQ(vx::dataDir(), std::filesystem::path(c.expected));
    EXPECT_EQ(vx::Store::defaultPath(), std::filesystem::path(c.expected) / "store.sqlite");
  }
  vx::setDataDirOverride("");
}

}  // namespace
