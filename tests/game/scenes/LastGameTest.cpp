// Keeping the last game from the game-over screen: the level reached by NEXT in the middle of a
// session (after the menu, another level, with the score and lives carried over) is kept in the
// data folder and plays again, in a fresh world, to the same end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessLevel.h"
#include "app/LevelReport.h"
#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/autopilot/Autopilot.h"
#include "game/battle/Bot.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GlobalQV.h"
#include "game/scenes/KeepReplay.h"
#include "game/scenes/LastGame.h"
#include "game/scenes/LevelRun.h"
#include "game/scenes/Replay.h"
#include "game/screens/GameOverManager.h"
#include "game/screens/ScreenLayout.h"
#include "tests/engine/store/TestSupport.h"
#include "tests/game/GameWorldFixture.h"

namespace {

struct KeptGame : game_test::GameWorld {
  KeptGame() : GameWorld(3) {}
  void SetUp() override {
    GameWorld::SetUp();
    Bot::iLevelNum = 0;  // as in a program that has played no level yet
  }
  void TearDown() override {
    Bot::iLevelNum = 0;
    GameWorld::TearDown();
  }

  vx::Input& input() { return world->service<vx::Input>(); }
  GameOverManager* screen() { return world->findComponent<GameOverManager>(); }
  // Frames until the game-over screen has counted the kills (or the limit).
  void playToTheResult() {
    for (int i = 0; i < 20000 && !(screen() && screen()->tallyDone()); ++i) world->stepFrames(1);
    ASSERT_NE(screen(), nullptr);
    ASSERT_TRUE(screen()->tallyDone());
    world->stepFrames(1);  // the button shows in the frame after
  }
  vx::Object* find(const std::string& name) { return world->findObject(name); }
  void tap(vx::Key key) {
    input().queue(vx::InputEvent::keyDown(key));
    world->stepFrames(1);
    input().queue(vx::InputEvent::keyUp(key));
    world->stepFrames(1);
  }
  std::string selectedName() {
    vx::Object* o = world->service<vx::UiSystem>().selected();
    return o ? o->name() : "";
  }
  std::string textOf(const std::string& name) {
    auto* l = game::ScreenLayout::labelOf(find(name));
    return l ? l->text() : "<no label>";
  }
};

TEST_F(KeptGame, ALevelKeptFromTheGameOverScreenPlaysAgainToTheSameEnd) {
  vx::test::TempDir dir;
  ASSERT_TRUE(store().openFile(dir / "store.sqlite"));
  ASSERT_TRUE(world->loadSceneNow("Menu"));
  world->stepFrames(45);  // the menu draws from the random source too
  LevelRun::freshGame(*world, 1, 1);
  auto pilot = std::make_shared<autopilot::Autopilot>(*world, 1);
  input().setPoller([pilot](vx::Input& in, int64_t frame) { pilot->feed(in, frame); });
  game::MapLoader::Application_LoadLevel(*world, 2);
  playToTheResult();
  EXPECT_FALSE(find(KeepReplayButton::kButton) == nullptr) << "offered once the result is up";

  // NEXT (or REPLAY): the level the game goes on with, watched as a level run watches its own.
  screen()->OnPlay();
  LevelWatch watch(*world, false, true);
  for (int i = 0; i < 20000; ++i) {
    world->stepFrames(1);
    if (watch.afterFrame()) break;
  }
  ASSERT_TRUE(watch.ended());
  const LevelRunReport original = watch.report();
  world->stepFrames(1);

  vx::Object* button = find(KeepReplayButton::kButton);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(textOf(KeepReplayButton::kButton), KeepReplayButton::kOffer);
  // Reached with the keys from NEXT, taken with a pad's A button.
  input().setPoller(nullptr);
  pilot->letGo(input());
  world->stepFrames(1);
  for (vx::Key k : {vx::Key::Right, vx::Key::Right, vx::Key::Up}) tap(k);
  ASSERT_EQ(selectedName(), KeepReplayButton::kButton);
  input().queue(vx::InputEvent::connect(1, "Pad"));
  input().queue(vx::InputEvent::buttonDown(1, vx::pad::South));
  world->stepFrames(1);
  EXPECT_EQ(textOf(KeepReplayButton::kButton), KeepReplayButton::kKept);
  const std::string note = textOf(KeepReplayButton::kNote);
  ASSERT_EQ(note.rfind("replays/level-1-", 0), 0u) << note;
  const auto file = dir / note;
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;

  const LoadedReplay kept = Replay::load(file.string(), Replay::contentChecksum(assets().root()));
  ASSERT_TRUE(kept.ok()) << kept.error;
  ASSERT_TRUE(kept.header.start.has_value());
  EXPECT_FALSE(kept.header.declineContinue) << "the player answered any continue offer";
  EXPECT_EQ(kept.header.start->firstLevel, 2) << "the session's first level sets how often enemies fire";
  EXPECT_GT(kept.header.start->score, 0) << "level 2 was won: its score goes on into level 3";

  // A fresh world in a fresh process would know nothing of the session.
  newWorld();
  store().useMemory();
  Bot::iLevelNum = 0;
  LevelRunRequest again{kept.header.levelSet, kept.header.level, kept.header.players, kept.header.frames, kept.header.seed, "none"};
  again.events = kept.events;
  again.declineContinue = kept.header.declineContinue;
  again.start = kept.header.start;
  const LevelRunReport replayed = app::playLevel(*world, again);
  auto withoutTime = [](std::string s) { return s.substr(0, s.find("\"frame_us\"")); };
  EXPECT_EQ(withoutTime(app::levelReportJson(replayed, again)), withoutTime(app::levelReportJson(original, again)));
  EXPECT_EQ(replayed.frames, kept.header.frames);
}

TEST_F(KeptGame, NothingIsOfferedWithoutAGame) {
  ASSERT_TRUE(world->loadSceneNow(GameOverManager::kScene));
  for (int i = 0; i < 200 && !screen()->tallyDone(); ++i) world->stepFrames(1);
  world->stepFrames(1);
  vx::Object* button = nullptr;
  for (const auto& o : world->objects())
    if (o->name() == KeepReplayButton::kButton) button = o.get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf());
  std::string error;
  EXPECT_FALSE(LastGameRecorder::of(*world).keep(error));
  EXPECT_EQ(error, "no game to keep");
}

}  // namespace
