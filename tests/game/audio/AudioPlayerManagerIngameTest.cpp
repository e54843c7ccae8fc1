/*
 * Checks that each new scene's music player moves on to the next clip and plays it, and that its
 * volume follows the stored settings and mute. The clip index is a static that carries over from
 * world to world, so SetUp gives it a known start. The context outlives the worlds, and after
 * changing the store the test calls SetVolume to apply the change to the running player.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/audio/AudioPlayerManagerIngame.h"
#include "game/progress/GameParams.h"

namespace {

struct MusicPlayer : ::testing::Test {
  void SetUp() override {
    vx::log::setQuiet(true);
    context.assets().setRoot(VX_TEST_ASSET_DIR);
    // Each player steps on by one before it plays, so the first scene gets clip 2.
    AudioPlayerManagerIngame::iClip = 1;
  }
  // One scene's player, as the in-game menu template builds it.
  static AudioPlayerManagerIngame* scenePlayer(vx::World& world) {
    vx::Object* o = world.create("InGameMenu");
    o->add<vx::AudioSource>();
    auto* player = o->add<AudioPlayerManagerIngame>();
    // The player picks its clip once it runs, so callers get it only after one frame.
    world.stepFrames(1);
    return player;
  }

  vx::Context context;
};

TEST_F(MusicPlayer, EachSceneTakesTheNextClipAndPlaysIt) {
  const char* expected[] = {"menu_hangar", "level_advance", "level_siege"};  // clips 2, 3, 0
  for (const char* name : expected) {
    vx::World world(context);
    world.service<vx::Audio>().addFolder(context.assets().root() / "music");
    auto* player = scenePlayer(world);
    EXPECT_EQ(player->audio1->clip().name, name);
    EXPECT_TRUE(AudioPlayerManagerIngame::isPlaying());
  }
  EXPECT_EQ(AudioPlayerManagerIngame::GetSoundIndex(), 0);
  EXPECT_FALSE(AudioPlayerManagerIngame::isLoaded());  // gone with its world
}

TEST_F(MusicPlayer, VolumeFollowsTheSettingsAndMute) {
  AudioPlayerManagerIngame::SetVolume();  // no player: nothing happens
  vx::World world(context);
  auto* player = scenePlayer(world);
  EXPECT_FLOAT_EQ(player->audio1->volume(), 0.5625f);  // 75 x 75 / 10000 by default
  game::GameParams::SetMute(context.store(), true, false);
  AudioPlayerManagerIngame::SetVolume();
  EXPECT_EQ(player->audio1->volume(), 0.0f);
  game::GameParams::SetMute(context.store(), false, false);
  game::GameParams::SetVolumeMusic(context.store(), 50, false);
  AudioPlayerManagerIngame::SetVolume();
  // 50 x 75 / 10000: only the music factor has changed, and unmuting left the other at 75.
  EXPECT_FLOAT_EQ(player->audio1->volume(), 0.375f);
}

}  // namespace
