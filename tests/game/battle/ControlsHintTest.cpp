/*
 * Checks the key hint shown at the start of a battle: its wording, how long it stays and when it
 * is left out. Tests write their settings to the store first and then call play, which loads a
 * level of set 1; the hint is then looked up in the running scene. Time passes only through steps,
 * at 30 frames a second.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/input/ControlsHint.h"
#include "game/input/KeyBindings.h"
#include "game/progress/StoreKeys.h"
#include "tests/game/battle/BattleLevelFixture.h"

namespace {

namespace keys = game::keys;

struct ControlsHintTest : battle_test::BattleLevel {
  // Level `level` of set 1, as the pickers leave the store for it.
  void play(int level, int players = 1) {
    keys::write(store(), keys::kLevelPicked, level);
    load(players, level, 1);
  }
  ControlsHint* hint() { return world->findComponent<ControlsHint>(true); }
  // Gives an empty string when there is no hint or no label, so a comparison fails cleanly instead
  // of following a null pointer.
  std::string shownText() { return hint() && hint()->HintText ? hint()->HintText->text() : ""; }
};

TEST_F(ControlsHintTest, TheFirstLevelShowsThePlayersCurrentKeys) {
  KeyBindings b;
  ASSERT_FALSE(b.assign(1, TankAction::Fire, vx::Key::Space).has_value());
  // Saved before the level loads, so the hint has to take Space from the store rather than the
  // default key.
  b.save(store());
  play(1, 2);
  ASSERT_NE(hint(), nullptr);
  EXPECT_EQ(shownText(),
            "PLAYER 1:  Up Down Left Right move,  Space fires\n"
            "PLAYER 2:  W S A D move,  G fires\n"
            "Escape pauses");
}

TEST_F(ControlsHintTest, APadAttachedAddsItsButtons) {
  play(1);
  world->service<vx::Input>().queue(vx::InputEvent::connect(1, "Pad"));
  steps(1);
  EXPECT_EQ(shownText(),
            "PLAYER 1:  Up Down Left Right move,  L fires\n"
            "PAD:  stick or d-pad moves,  A fires,  Start pauses\n"
            "Escape pauses");
}

TEST_F(ControlsHintTest, ItStaysAFewSecondsThenFadesAndGoes) {
  play(1);
  // Stops ten frames before the fade is due; the ten added below make up for them and end near the
  // middle of the fade, where the opacity is about a half.
  steps(static_cast<int>(seconds(ControlsHint::kShowSeconds)) - 10);
  ASSERT_NE(hint(), nullptr);
  EXPECT_FLOAT_EQ(hint()->HintText->color().a, 1);
  steps(static_cast<int>(seconds(ControlsHint::kFadeSeconds / 2)) + 10);
  ASSERT_NE(hint(), nullptr);
  EXPECT_GT(hint()->HintText->color().a, 0.3f);
  EXPECT_LT(hint()->HintText->color().a, 0.7f);
  steps(static_cast<int>(seconds(ControlsHint::kFadeSeconds)));
  EXPECT_EQ(hint(), nullptr);
}

TEST_F(ControlsHintTest, NoHintOnLaterLevelsOrWhenTurnedOff) {
  play(2);
  EXPECT_EQ(hint(), nullptr);
  keys::write(store(), keys::kControlsHint, 0);
  play(1);
  EXPECT_EQ(hint(), nullptr);
}

}  // namespace
