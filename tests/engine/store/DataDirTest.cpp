#include "engine/store/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/Store.h"

namespace {

// Sets or unsets an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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
  for (const auto& c : cases) {
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    vx::setDataDirOverride(c.overrideDir ? c.overrideDir : "");
    EXPECT_EQ(vx::dataDir(), std::filesystem::path(c.expected));
    EXPECT_EQ(vx::Store::defaultPath(), std::filesystem::path(c.expected) / "store.sqlite");
  }
  vx::setDataDirOverride("");
}

}  // namespace
