// The level-set and level pickers, and the way from the main menu into a level by keys alone.
#include "MenuFixture.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/LevelPickManager.h"

namespace {

using vx::Key;
namespace keys = game::keys;

struct PickerTest : game_test::MenuWorld {
  // Null in a scene without this component. The pointer belongs to the loaded scene, so it is
  // fetched again on each use.
  LevelPickManager* picker() { return world->findComponent<LevelPickManager>(); }
};

TEST_F(PickerTest, KeysAloneGoFromTheMenuThroughBothPickersIntoALevelAndALockedOneRefuses) {
  start("Menu");
  tap(Key::Enter);  // 1 PLAYER
  // The scene change requested by the key is given one more frame before it is checked.
  frames(1);
  ASSERT_EQ(world->currentScene(), "LevelSetPick");
  EXPECT_EQ(selectedName(), "Set0Button");
  tap(Key::Down);
  tap(Key::Enter);  // level set 1
  frames(1);
  ASSERT_EQ(world->currentScene(), "LevelPick");
  EXPECT_EQ(keys::read(store(), keys::kLevelSetCurrent), 1);
  EXPECT_EQ(selectedName(), "Level1");
  tap(Key::Right);
  tap(Key::Right);
  EXPECT_EQ(selectedName(), "Level3");
  tap(Key::Enter);
  frames(1);
  EXPECT_EQ(world->currentScene(), "LevelPick") << "level 3 is locked";

  // Raising the unlock to 3 makes the same key presses succeed. The scene is loaded again so the
  // picker starts from the new value with Level1 selected.
  keys::write(store(), keys::levelUnlock(1), 3);
  ASSERT_TRUE(world->loadSceneNow("LevelPick"));
  frames(2);
  tap(Key::Right);
  tap(Key::Right);
  tap(Key::Enter);
  frames(1);
  EXPECT_EQ(world->currentScene(), "Map 0 Loader4");
  EXPECT_EQ(keys::read(store(), keys::kLevelPicked), 3);
  // Stepping on shows that the level stays loaded and does not drop back to a menu.
  frames(30);
  EXPECT_EQ(world->currentScene(), "Map 0 Loader4") << "the level runs";
}

TEST_F(PickerTest, PagesOfFifteenWithTheLockedLookAboveTheUnlock) {
  keys::write(store(), keys::kLevelSetCurrent, 1);
  keys::write(store(), keys::levelUnlock(1), 4);
  start("LevelPick");
  ASSERT_NE(picker(), nullptr);
  EXPECT_EQ(picker()->numOfLevel, 47);
  // 47 levels at 15 a page fill three pages and leave two over, hence four. Level16 is therefore
  // the first on page 2.
  EXPECT_EQ(picker()->numOfPages, 4);
  EXPECT_EQ(textOf("PlayHighestButtonText"), "PLAY HIGHEST UNLOCKED LEVEL\n(LEVEL 4)");
  EXPECT_EQ(find("Level16")->parent()->name(), "Page2");
  const auto locked = find("Level5")->get<vx::Image>()->color();
  // Only the difference between the two colours matters, so the locked look can be restyled
  // freely.
  EXPECT_NE(locked, find("Level4")->get<vx::Image>()->color());
  picker()->OnNext();
  // The page turn gets several frames to finish before positions are compared.
  frames(12);
  EXPECT_EQ(picker()->currentPage, 2);
  EXPECT_EQ(selectedName(), "Level16");
  // The rectangle is the 1280 x 720 screen: page 2 must be on it and page 1 wholly off it.
  EXPECT_TRUE(find("Level16")->get<vx::RectLayout>()->rect().overlaps({0, 0, 1280, 720}));
  EXPECT_FALSE(find("Level1")->get<vx::RectLayout>()->rect().overlaps({0, 0, 1280, 720}));
  picker()->OnPlay();
  frames(1);
  // The button starts the highest unlocked level, 4, although page 2 is showing and Level16 is
  // selected.
  EXPECT_EQ(keys::read(store(), keys::kLevelPicked), 4);
}

TEST_F(PickerTest, StoredValuesOutOfRangeAreClamped) {
  struct Case {
    int set, unlock, shownSet, shownUnlock;
  } cases[] = {{7, 99, 1, 47}, {-3, 0, 0, 1}, {0, 4, 0, 4}};
  for (const auto& c : cases) {
    keys::write(store(), keys::kLevelSetCurrent, c.set);
    // The unlock is stored under the clamped set, because that is where the picker looks it up.
    // Set 7 thus reads the value written for set 1.
    keys::write(store(), keys::levelUnlock(c.shownSet), c.unlock);
    start("LevelSetPick");
    EXPECT_EQ(textOf("PlayLastSetHighestLevelButtonText"),
              "PLAY HIGHEST LEVEL OF LAST LEVEL-SET PLAYED\nLEVEL SET #" + std::to_string(c.shownSet) + " ; LEVEL " +
                  std::to_string(c.shownUnlock));
  }
}

TEST_F(PickerTest, BackTwiceReturnsToTheMenuAndAnotherKeyClearsTheMessage) {
  start("LevelSetPick");
  tap(Key::Escape);
  EXPECT_EQ(textOf("MessageText"), "Press [<-] Again for Main Menu 3.0");
  // The message and the back button take turns: the first Back hides the button, and another key
  // brings it back.
  EXPECT_FALSE(shown("BackButtonGameObject"));
  tap(Key::Down);
  EXPECT_FALSE(shown("MessageText"));
  EXPECT_TRUE(shown("BackButtonGameObject"));
  // The Down above cancelled the first press, so two more are needed to leave.
  tap(Key::Escape);
  tap(Key::Escape);
  frames(1);
  EXPECT_EQ(world->currentScene(), "Menu");
}

}  // namespace
