/*
 * Checks the table that gives each player's tank actions their keys: the defaults, the refusal of
 * a key already in use, the trip through the store and the moment stored keys take effect. The
 * first three tests work on KeyBindings directly, while the last drives two tanks in a headless
 * level. There the order is assign, save, then the reader's onStart, because the reader takes its
 * keys from the store and knows nothing of the local KeyBindings.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Context.h"
#include "game/input/KeyBindings.h"
#include "game/progress/StoreKeys.h"
#include "tests/game/input/InputTestSupport.h"

namespace {

using vx::Key;
namespace keys = game::keys;

TEST(KeyBindings, DefaultsAreTheArrowsAndLForPlayerOneAndWasdAndGForPlayerTwo) {
  const KeyBindings b;
  EXPECT_EQ(b.key(1, TankAction::Up), Key::Up);
  EXPECT_EQ(b.key(1, TankAction::Right), Key::Right);
  EXPECT_EQ(b.key(1, TankAction::Fire), Key::L);
  EXPECT_EQ(b.key(2, TankAction::Down), Key::S);
  EXPECT_EQ(b.key(2, TankAction::Left), Key::A);
  EXPECT_EQ(b.key(2, TankAction::Fire), Key::G);
}

TEST(KeyBindings, AKeyGoesToOneActionOnlyAndTheGamesOwnKeysToNone) {
  struct Case {
    int player;
    TankAction action;
    Key key;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {
      {1, TankAction::Fire, Key::Space, nullptr},
      {1, TankAction::Fire, Key::L, nullptr},  // its own key again
      {1, TankAction::Fire, Key::G, "G is already PLAYER 2 FIRE"},
      {2, TankAction::Up, Key::Down, "Down is already PLAYER 1 DOWN"},
      {1, TankAction::Left, Key::Right, "Right is already PLAYER 1 RIGHT"},
      {2, TankAction::Fire, Key::Escape, "Escape is kept for the game's own use"},
      {1, TankAction::Up, Key::F11, "F11 is kept for the game's own use"},
  };
  for (const auto& c : cases) {
    // A fresh table for each case, so that a key assigned in one case cannot cause a refusal in
    // the next.
    KeyBindings b;
    const Key before = b.key(c.player, c.action);
    const auto refusal = b.assign(c.player, c.action, c.key);
    SCOPED_TRACE(std::string(vx::keyName(c.key)));
    if (c.refusal) {
      ASSERT_TRUE(refusal.has_value());
      EXPECT_EQ(*refusal, c.refusal);
      EXPECT_EQ(b.key(c.player, c.action), before);
    } else {
      // The message is only built when the check fails, so the empty optional is not dereferenced
      // on success.
      EXPECT_FALSE(refusal.has_value()) << *refusal;
      EXPECT_EQ(b.key(c.player, c.action), c.key);
    }
  }
}

TEST(KeyBindings, KeptByKeyNameAndANameThatIsNoKeyFallsBackToItsDefault) {
  vx::Context context;
  KeyBindings b;
  ASSERT_FALSE(b.assign(2, TankAction::Fire, Key::KeypadEnter).has_value());
  b.save(context.store());
  // Index 4 is Fire and, below, index 0 is Up: the store keys depend on the order of the actions.
  EXPECT_EQ(keys::read(context.store(), keys::playerKey(2, 4)), "KeypadEnter");
  keys::write(context.store(), keys::playerKey(1, 0), "Lefty");
  const KeyBindings loaded = KeyBindings::load(context.store());
  EXPECT_EQ(loaded.key(2, TankAction::Fire), Key::KeypadEnter);
  EXPECT_EQ(loaded.key(1, TankAction::Up), Key::Up);
}

TEST(KeyBindings, TheInputReaderDrivesTheTanksWithTheKeysStoredWhenTheLevelStarts) {
  input_test::InputWorld w(2);
  KeyBindings b;
  ASSERT_FALSE(b.assign(1, TankAction::Fire, Key::Space).has_value());
  ASSERT_FALSE(b.assign(2, TankAction::Up, Key::I).has_value());
  b.save(w.context.store());
  w.reader->onStart();  // as the next level's reader starts
  w.send({vx::InputEvent::keyDown(Key::L), vx::InputEvent::keyDown(Key::W)});
  EXPECT_FALSE(w.p1->isFire) << "L no longer fires";
  EXPECT_EQ(input_test::InputWorld::took(w.p2), "");
  w.send({vx::InputEvent::keyDown(Key::Space), vx::InputEvent::keyDown(Key::I)});
  EXPECT_TRUE(w.p1->isFire);
  // took() gives "" for an idle tank, so "UP" here means a move was really requested.
  EXPECT_EQ(input_test::InputWorld::took(w.p2), "UP");
}

}  // namespace
