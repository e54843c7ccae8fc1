/*
 * Checks how the panel of enemy icons lays itself out, empties and picks its icon template. The
 * fixture builds a canvas with a panel of known size and registers a bare "icon" template, so
 * positions can be worked out by hand. nsExtra must run first, since it fills the lists that
 * InvisibaleAIcon and the helpers index into.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BotShowNew.h"

namespace {

struct BotShowNewTest : ::testing::Test {
  vx::World world;
  BotShowNew* panel = nullptr;

  BotShowNewTest() {
    world.service<vx::UiSystem>();
    vx::Object* canvas = world.create("Canvas");
    canvas->add<vx::Canvas>();
    // 100 wide: with four columns the step is 20 units, and rows are 20 apart.
    vx::Object* o = world.create("BotPanel", canvas);
    o->add<vx::RectLayout>(vx::Vec2{100, 300}, vx::Vec2{40, 10}, vx::Vec2{0, 0}, vx::Vec2{0, 0});
    panel = o->add<BotShowNew>();
    world.registerTemplate("icon", [](vx::World& w) {
      vx::Object* icon = w.create("icon");
      icon->add<vx::RectLayout>(vx::Vec2{16, 16});
      icon->add<vx::Image>();
      return icon;
    });
    panel->botImage = "icon";
    // The type is static and the fallback test leaves it at 0, so every test sets it afresh.
    BotShowNew::m_siBotType = 1;
  }

  vx::Vec2 at(int i) const { return panel->bots[static_cast<size_t>(i)]->get<vx::RectLayout>()->screenPosition(); }
  // A hidden icon stays in the list with its scale at zero, so indices do not shift.
  bool hidden(int i) const { return panel->bots[static_cast<size_t>(i)]->localScale().x == 0; }
};

TEST_F(BotShowNewTest, TwentyIconsFillFiveRowsOfFourFromTheTopLeft) {
  panel->nsExtra(20);
  ASSERT_EQ(panel->bots.size(), 20u);
  EXPECT_EQ(panel->botsImage.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    // Icon 6, for example, is in column 2 of row 1: x = 40 + 20 + 40 = 100 and y = 10 + 20 + 20 =
    // 50.
    const vx::Vec2 p = at(i);
    EXPECT_NEAR(p.x, 40 + 20 + 20 * (i % 4), 1e-3) << i;
    EXPECT_NEAR(p.y, 10 + 20 + 20 * (i / 4), 1e-3) << i;
  }
}

TEST_F(BotShowNewTest, DestroyedEnemiesEmptyThePanelFromTheEnd) {
  panel->nsExtra(20);
  // The argument is the running number of the kill: with 20 icons, kill 1 hides index 19 and kill
  // 4 hides index 16.
  for (int killed = 1; killed <= 4; ++killed) panel->InvisibaleAIcon(killed);
  for (int i = 16; i < 20; ++i) EXPECT_TRUE(hidden(i)) << i;  // the last row
  EXPECT_FALSE(hidden(15));
  panel->InvisibaleAIcon(5);
  EXPECT_TRUE(hidden(15));  // the last icon of the fourth row

  // 0 and 21 fall outside the 20 icons and must hide nothing.
  panel->InvisibaleAIcon(0);
  panel->InvisibaleAIcon(21);
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(hidden(i)) << i;
  panel->InvisibaleAIcon(20);
  EXPECT_TRUE(hidden(0));
}

TEST_F(BotShowNewTest, MissingPictureFallsBackToThePlainIcon) {
  panel->botImage.clear();
  panel->botIcon = "icon";
  panel->nsExtra(3);
  EXPECT_EQ(BotShowNew::m_siBotType, 0);
  EXPECT_EQ(panel->bots.size(), 3u);
  EXPECT_TRUE(panel->bots[2]);
}

}  // namespace
