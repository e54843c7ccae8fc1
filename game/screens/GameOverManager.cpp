/*
 * Runs the scene after a battle: it reads the stored result, counts up the kills of four tank
 * types, then shows the outcome and lets the player go on. onStart does the reading, logging and
 * high score work and starts the tally; count_type ticks through the types and ends in showResult,
 * which brings the buttons back into view. The button methods and onUpdate then choose between the
 * next level, a replay and the menu. leaving_ is set once a scene load begins, so stacked presses
 * do not load twice.
 */
#include "game/screens/GameOverManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/GoogleMobileAdsBanner.h"
#include "game/ads/GoogleMobileAdsRewarded.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/Bot.h"
#include "game/battle/Player.h"
#include "game/battle/SoundManager.h"
#include "game/input/DetectAndroidTV.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/ButtonEvent.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/ScreenLayout.h"
#include "game/services/GPGSIds.h"
#include "game/services/ServiceScreens.h"
#include "game/vcont2/VController.h"

namespace keys = game::keys;
using game::GlobalQV;

namespace {

constexpr const char* kMenuScene = "Menu";
// Moving the buttons here instead of switching them off keeps their objects active, and the old
// offsets are kept for ShowButton to restore.
const vx::Vec2 kOutOfSight{-1000, -1000};

void show(const vx::Ref<vx::Object>& o, bool shown) { game::setShown(o.get(), shown); }
void text(const vx::Ref<vx::Object>& o, const std::string& t) { game::setText(game::ScreenLayout::labelOf(o.get()), t); }

// "num_levels" as the last-level test reads it: at least 1.
int numLevels(const vx::Store& store) { return std::max(1, keys::read(store, keys::kNumLevels)); }

// "level picked", never below 0 and, once the picker has written "num_levels", never past it.
int levelPicked(const vx::Store& store) {
  // With 10 levels a stored 12 reads as 10 and a stored -1 as 0. Capping at the level count lets
  // IsLastLevel compare for equality. Before the count is written there is nothing to cap against.
  const int picked = std::max(0, keys::read(store, keys::kLevelPicked));
  return keys::has(store, keys::kNumLevels) ? std::min(picked, numLevels(store)) : picked;
}

vx::sdk::AnalyticsParam param(std::string_view name, std::variant<std::string, int64_t> value) {
  return {std::string(name), std::move(value)};
}

// The level event of the analytics: the level's name in the current set, the score and the character.
std::string levelName(const vx::Store& store, int level) {
  // Set 1 and level 3 give "set-1 lev3".
  return "set-" + std::to_string(game::GameParams::GetLevelSet(store)) + " lev" + std::to_string(level);
}

void logLevelEvent(vx::Context& context, const std::string& name, int level, int score) {
  context.analytics().logEvent(vx::sdk::AnalyticsEvent{
      name,
      {param(vx::sdk::standard::kLevelName, levelName(context.store(), level)),
       param(vx::sdk::standard::kScore, static_cast<int64_t>(score)), param(vx::sdk::standard::kCharacter, "player1")}});
}

// The standard post-score event of a new high score: its level as a name and a number too.
void logPostScore(vx::Context& context, int level, int score) {
  context.analytics().logEvent(vx::sdk::AnalyticsEvent{
      std::string(vx::sdk::standard::kPostScore),
      {param(vx::sdk::standard::kLevelName, levelName(context.store(), level)),
       param(vx::sdk::standard::kLevel, static_cast<int64_t>(level)),
       param(vx::sdk::standard::kScore, static_cast<int64_t>(score)), param(vx::sdk::standard::kCharacter, "player1")}});
}

// Null for an empty reference or an object without a RectLayout, so callers test the result before
// they save or restore an offset.
vx::RectLayout* rectOf(const vx::Ref<vx::Object>& o) { return o ? o->get<vx::RectLayout>() : nullptr; }

}  // namespace

// ------------------------------------------------------------------ the scene starts

void GameOverManager::onStart() {
  text(IPText, GlobalQV::m_sb2p ? "2P CO-OP" : "I-PLAYER");

  // No interstitial below level number 1 or right after a continued game. The skip flag counts for
  // one visit, so it is cleared here and the next game over can show one again.
  if (Bot::iLevelNum < 1 || GlobalQV::m_sbContinuedGameSkipInterstitial) {
    GlobalQV::m_sbContinuedGameSkipInterstitial = false;
  } else if (GoogleMobileAdsBanner::instance && GoogleMobileAdsBanner::instance->IsLoadedInterstitial()) {
    GoogleMobileAdsBanner::instance->ShowInterstitial([] { vx::log::info("game over: the interstitial closed"); });
  }
  if (GoogleMobileAdsBanner::instance) GoogleMobileAdsBanner::instance->showBanner(!DetectAndroidTV::m_sbIsTV);

  show(LevelCompleteObject, true);
  show(GameCompleteObject, false);
  show(LevelResultText, false);

  counter = 0;
  // Negative stored counts become 0, so neither the rows nor the total can go below zero.
  num_1 = std::max(0, keys::read(context().store(), keys::numOfBot(1)));
  num_2 = std::max(0, keys::read(context().store(), keys::numOfBot(2)));
  num_3 = std::max(0, keys::read(context().store(), keys::numOfBot(3)));
  num_4 = std::max(0, keys::read(context().store(), keys::numOfBot(4)));
  total = num_1 + num_2 + num_3 + num_4;
  // Kept as a copy because ShowButton sets the stored score to 0 after a loss, while the high
  // score check and the events below need the score as played.
  scoreNum = keys::read(context().store(), keys::kScore);
  text(score, std::to_string(scoreNum));
  const int picked = levelPicked(context().store());
  text(stage, std::to_string(picked));

  soundManager = world().findComponent<SoundManager>();
  startTally(1);

  // Out of sight until the tally ends.
  if (auto* r = rectOf(homeButton)) homePos = r->offset(), r->setOffset(kOutOfSight);
  if (auto* r = rectOf(playButton)) playPos = r->offset(), r->setOffset(kOutOfSight);
  if (auto* r = rectOf(hiscoreButton)) hiscorePos = r->offset(), r->setOffset(kOutOfSight);

  isGameSuccess = keys::read(context().store(), keys::kIsGameSuccess);
  // Only the exact text "FALSE" takes the failed branch here; any other stored value gets the
  // success texts and events.
  if (isGameSuccess == "FALSE") {
    text(missionStatus, "MISSION FAILED!");
    text(LevelResultText, "GAME\nOVER");
    logLevelEvent(context(), "level_failed", game::MapLoader::m_siLevel, scoreNum);
  } else {
    const bool last = IsLastLevel(context().store());
    text(LevelResultText, last ? "Game Complete" : "Mission\nSuccess");
    logLevelEvent(context(), last ? "game_complete" : "level_complete", game::MapLoader::m_siLevel, scoreNum);
  }

  // Must be asked before SetHighScore stores the new score, since the check is against the stored
  // record. The answer is kept in a field because showResult picks its sound from it after the
  // tally.
  m_bHighScore = GlobalQV::IsHighScore(context().store(), scoreNum);
  if (m_bHighScore) {
    logPostScore(context(), picked, scoreNum);
    if (auto* l = game::ScreenLayout::labelOf(LevelResultText.get())) l->setText(l->text() + "\n\nHIGH\nSCORE");
    GlobalQV::SetHighScore(context(), scoreNum);  // stores it and posts it to the leaderboard
  }

  // Counts this visit, win or loss, and passes the new number on as a user property: a stored 4
  // becomes 5.
  const int played = keys::read(context().store(), keys::kTimesPlayed) + 1;
  keys::write(context().store(), keys::kTimesPlayed, played);
  context().analytics().setUserProperty("play_count", std::to_string(played));
  select(playButton);
}

// ------------------------------------------------------------------ the tally

void GameOverManager::startTally(int k) {
  // The first tick comes one kTallyStep after the call, so onStart has finished saving the button
  // offsets before the tally can end.
  invokeRepeating([this, k] { count_type(k); }, kTallyStep, kTallyStep);
}

// One tick of the tally for type k. It shows the current counter and its points, then either
// counts on or hands over to the next type. A type with 3 kills takes four ticks, showing 0, 1, 2
// and 3; a type with none takes one tick, showing 0.
void GameOverManager::count_type(int k) {
  if (soundManager) soundManager->PlayCoutingSound();
  const vx::Ref<vx::Object>* counts[] = {&numOfTank_1, &numOfTank_2, &numOfTank_3, &numOfTank_4};
  const vx::Ref<vx::Object>* points[] = {&point_1, &point_2, &point_3, &point_4};
  const int nums[] = {num_1, num_2, num_3, num_4};
  const int killPoints[] = {type_1_killpoint, type_2_killpoint, type_3_killpoint, type_4_killpoint};
  // Types 1 to 4 become indexes 0 to 3, and the clamp keeps any other k inside the four-element
  // arrays.
  const auto i = static_cast<size_t>(std::clamp(k, 1, 4) - 1);
  text(*counts[i], std::to_string(counter));
  text(*points[i], std::to_string(counter * killPoints[i]));
  if (counter < nums[i]) {
    ++counter;
  } else {
    // The counter is shared by all four rows, so it has to restart at 0 for the next one.
    counter = 0;
    // Stops the current repeating tick. This must come before startTally, or it would cancel the
    // next type's ticks as well.
    cancelInvokes();
    if (k < 4) startTally(k + 1);
    else showResult();
  }
  // Selecting again on every tick puts the selection back on the play button if the player moved
  // it during the tally.
  select(playButton);
}

void GameOverManager::showResult() {
  text(Total, std::to_string(total));
  ShowButton();
  select(playButton);
  // The result text and sound come once; a repeated call only refreshes the total, the buttons and
  // the selection.
  if (m_bSoundPlayed) return;
  m_bSoundPlayed = true;
  show(LevelResultText, true);
  if (!soundManager) return;
  if (won()) {
    // On the last level the completion sound is started as well as one of the two sounds below,
    // not instead of them.
    if (IsLastLevel(context().store())) soundManager->PlayGameCompleteSound(true);
    if (m_bHighScore) soundManager->PlayHighScoreSound(false);
    else soundManager->PlayLevelDoneSound();
  } else {
    if (m_bHighScore) soundManager->PlayHighScoreSound(true);
    else soundManager->PlayGameOverSound();
  }
}

void GameOverManager::ShowButton() {
  if (won()) {
    text(playButton, "NEXT");
  } else {
    text(playButton, "REPLAY");
    // A replay after a loss starts from a score of 0. A win leaves the stored score alone, so it
    // carries into the next level.
    GlobalQV::SetScore(context().store(), 0);
  }
  if (auto* r = rectOf(homeButton)) r->setOffset(homePos);
  if (auto* r = rectOf(playButton)) r->setOffset(playPos);
  if (auto* r = rectOf(hiscoreButton)) r->setOffset(hiscorePos);
}

// ------------------------------------------------------------------ the buttons

bool GameOverManager::IsLastLevel(const vx::Store& store) { return levelPicked(store) == numLevels(store); }

// Goes on from the result. A win at level 3 stores 4 as picked and loads it; a loss resets the
// player and loads the same level. A win on the last level has no next one: the first press swaps
// to the game-complete view, and a press while that is showing goes to the menu.
void GameOverManager::OnPlay() {
  if (leaving_) return;
  int n = levelPicked(context().store());
  // A picked level of 0 counts as level 1, so a loss there replays 1.
  if (n == 0) n = 1;
  if (won()) {
    if (IsLastLevel(context().store())) {
      if (GameCompleteObject && GameCompleteObject->activeSelf()) {
        GotoMainMenu();
      } else {
        show(GameCompleteObject, true);
        show(LevelCompleteObject, false);
        select(homeButton);
      }
      return;
    }
    ++n;
    game::GameParams::SetLevelPicked(context().store(), n);
  } else {
    Player::Reset(context().store());
  }
  loadLevel(n);
}

void GameOverManager::loadLevel(int level) {
  // Set before the load is requested, so that further presses in the same frame return early in
  // OnPlay and leave.
  leaving_ = true;
  game::MapLoader::Application_LoadLevel(world(), level);
}

void GameOverManager::OnHome() {
  // After winning the last level the way home also passes through the game-complete view once; the
  // next press finds it active and goes to the menu.
  if (won() && IsLastLevel(context().store()) && !(GameCompleteObject && GameCompleteObject->activeSelf())) {
    show(GameCompleteObject, true);
    show(LevelCompleteObject, false);
    select(homeButton);
    return;
  }
  GotoMainMenu();
}

void GameOverManager::GotoMainMenu() { leave(kMenuScene); }

void GameOverManager::leave(const std::string& scene) {
  if (leaving_) return;
  leaving_ = true;
  world().loadScene(scene);
}

void GameOverManager::OnHighScores() {
  game::LogButtonEvent(context().analytics(), "leaderboard_game_over");
  // Opens over this scene without setting leaving_, so the result stays usable once the
  // leaderboard is closed.
  LeaderboardScreen::Open(world(), GPGSIds::BoardOfLastGame());
}

void GameOverManager::select(const vx::Ref<vx::Object>& o) {
  if (o) world().service<vx::UiSystem>().select(o.get());
}

// ------------------------------------------------------------------ every frame

void GameOverManager::onUpdate() {
  const auto& input = world().service<vx::Input>();
  if (input.pressed(vx::Key::Escape) || input.pressed(vx::Key::Back) || vcont2::VController::IsRemoteBack()) {
    if (ServiceScreen::CloseTop(world())) return;  // Back closes the leaderboard first
    // After a win Back acts like the play button and moves on to the next level; after a loss it
    // goes to the menu.
    if (won()) OnPlay();
    else GotoMainMenu();
  }
  // While the level-complete view is hidden, the selection is put back on the home button every
  // frame.
  if (LevelCompleteObject && !LevelCompleteObject->activeSelf()) select(homeButton);
}

// ------------------------------------------------------------------ the scene

void GameOverManager::build(vx::World& world) {
  vx::Object* host = world.create("GameOver");
  auto* manager = host->add<GameOverManager>();
  // Created while the scene is built, so that onStart can find the SoundManager component. If the
  // template is not registered and none is found, the tally runs silently.
  if (world.hasTemplate(battle_templates::kSoundManager)) world.instantiate(battle_templates::kSoundManager);
  const vx::Ref<GameOverManager> self = manager;
  // The handlers keep a Ref instead of the raw pointer, so a press that arrives after the manager
  // is destroyed is ignored.
  auto op = [self](void (GameOverManager::*fn)()) {
    return [self, fn](const std::string&) {
      if (auto* m = self.get()) (m->*fn)();
    };
  };
  const vx::UiHandlers handlers{
      {"OnPlay", op(&GameOverManager::OnPlay)},
      {"OnHome", op(&GameOverManager::OnHome)},
      {"OnHighScores", op(&GameOverManager::OnHighScores)},
  };
  const game::ScreenLayout screen(world, kLayout, handlers,
                                  {{"NEXT", "OnPlay", ""}, {"MENU", "OnHome", ""}, {"LEADERBOARD", "OnHighScores", ""}});
  if (vx::Object* root = screen.root()) root->setParent(host, false);
  auto field = [&](vx::Ref<vx::Object>& f, const char* name) { f = screen.get(name); };
  field(manager->stage, "stage");
  field(manager->score, "score");
  field(manager->numOfTank_1, "numOfTank_1");
  field(manager->numOfTank_2, "numOfTank_2");
  field(manager->numOfTank_3, "numOfTank_3");
  field(manager->numOfTank_4, "numOfTank_4");
  field(manager->point_1, "point_1");
  field(manager->point_2, "point_2");
  field(manager->point_3, "point_3");
  field(manager->point_4, "point_4");
  field(manager->Total, "Total");
  field(manager->missionStatus, "missionStatus");
  field(manager->LevelResultText, "LevelResultText");
  field(manager->IPText, "IPText");
  field(manager->playButton, "playButton");
  // A layout may name the button after its handler instead of its field; the second lookup covers
  // that, and the home button below does the same.
  if (!manager->playButton) manager->playButton = screen.get("OnPlay");
  field(manager->homeButton, "homeButton");
  if (!manager->homeButton) manager->homeButton = screen.get("OnHome");
  field(manager->hiscoreButton, "hiscoreButton");
  field(manager->LevelCompleteObject, "LevelCompleteObject");
  field(manager->GameCompleteObject, "GameCompleteObject");
  // Attached only when the layout has a game-complete object; without one, OnPlay and OnHome never
  // find it active.
  if (vx::Object* complete = manager->GameCompleteObject.get()) complete->add<GameOverScreen>();
}
