/*
 * Runs one level from its start to its result. onStart gathers the scene's parts, brings the
 * player tanks in and starts a repeating timer whose ticks reach createBot through the level set's
 * own rule. Battle reports change shared counters: botKilled raises botsKilled, and checkGameOver
 * tests it and playerLive, so a kill has to be counted before the check. A win goes through
 * MissionSuccess, a loss through MissionFail, which may first offer a continue. Both outcomes end
 * in GameOver, which stores the result and starts the delayed scene change. Lives, surviving tanks
 * and score pass between levels through the store.
 */
#include "game/battle/GameManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Context.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/ads/GoogleMobileAdsBanner.h"
#include "game/battle/Bot.h"
#include "game/battle/BotShowNew.h"
#include "game/battle/Itiem.h"
#include "game/battle/LiveManager.h"
#include "game/battle/MainHouse.h"
#include "game/battle/Player.h"
#include "game/battle/SoundManager.h"
#include "game/levels/MapGame.h"
#include "game/levels/MapLoader.h"
#include "game/levels/MapManager.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/InGameMenu.h"
#include "game/services/GPGDemo.h"
#include "game/services/GPGSIds.h"

using game::GameParams;
using game::GlobalQV;
using game::MapLoader;

namespace {

namespace keys = game::keys;

constexpr const char* kInGameMenuTemplate = "Prefabs/InGameMenu";
constexpr const char* kContinueTemplate = "Prefabs/GameOverContinueGo";
constexpr const char* kToolCanvas = "Tool-Canvas";
constexpr const char* kControllerObject = "Controller";
constexpr const char* kGameOverScene = "GameOver";
// The achievement reported at the end of every level, won or lost.
constexpr float kGameOverDelay = 4.1f;
constexpr float kScoreLabelSeconds = 1.0f;
// The timer runs a little slower than the scene's value.
constexpr float kGenbotExtra = 0.1f;
// Level set 0's draw: 1 ... 4 is an enemy type, 5 ... 8 sends nothing this tick.
constexpr int kTypeDraws = 8;
// Puts player 2 on the other side of x = 0 from player 1, a little farther out: a spawn point at x
// = -1.5 gives -1.5 * -1.2 = 1.8, with the same y.
constexpr float kPlayer2SpawnFactor = -1.2f;
constexpr vx::Vec2 kParked{-1000, -1000};

vx::sdk::AnalyticsParam param(std::string_view name, std::string value) { return {std::string(name), std::move(value)}; }
vx::sdk::AnalyticsParam param(std::string_view name, int64_t value) { return {std::string(name), value}; }

// Panels live on the tool canvas when the scene has one.
vx::Object* instantiateOnToolCanvas(vx::World& world, const char* name) {
  vx::Object* canvas = world.findObject(kToolCanvas);
  return canvas ? world.instantiateUnder(name, canvas) : world.instantiate(name);
}

}  // namespace

// ------------------------------------------------------------------ creation and level start

void GameManager::onCreate() {
  registerInstance();
  LoadBackGroundMusicPrefab();
}

void GameManager::onDestroy() {
  unregisterInstance();
}

void GameManager::LoadBackGroundMusicPrefab() {
  BackGroundMusicPrefabGo = instantiateOnToolCanvas(world(), kInGameMenuTemplate);
}

void GameManager::MakeContinueMenu() {
  // Made hidden at level start, so MissionFail only has to show it. If it cannot be made the
  // reference stays empty, and MissionFail then ends the level without offering a continue.
  GameOverContinueGo = instantiateOnToolCanvas(world(), kContinueTemplate);
  if (GameOverContinueGo) GameOverContinueGo->setActive(false);
}

void GameManager::onStart() {
  if (GoogleMobileAdsBanner::instance) GoogleMobileAdsBanner::instance->showBanner(false);

  const int levelSet = GameParams::GetLevelSet(context().store());
  // Set 0 keeps the quotas already in the fields; the other sets have them filled in from the
  // loaded map.
  if (levelSet != 0) MapLoader::GetBotCounts(numOfBot_1, numOfBot_2, numOfBot_3, numOfBot_4);
  const auto& config = GameParams::GetConfig(context().assets());
  // For level 7 the key is "level_set1_level7_tanks"; 4 is the fallback when the config has no
  // such entry.
  maximumOfBotInMap = config.GetInt("level_set1_level" + std::to_string(MapLoader::m_siLevel) + "_tanks", 4);

  MakeContinueMenu();
  world().setTimeScale(1);

  const int levelPicked = keys::read(context().store(), keys::kLevelPicked);
  // The count stored by the level before replaces the field's value, which stands only when the
  // store has none.
  playerLive = keys::read(context().store(), keys::kPlayerLives, playerLive);

  context().analytics().logEvent(vx::sdk::AnalyticsEvent{
      std::string(vx::sdk::standard::kLevelStart),
      {param(vx::sdk::standard::kLevelName, "stage_" + std::to_string(levelPicked))}});

  if (MapNumber) MapNumber->setText(std::to_string(levelPicked));

  // -1 means that no kill has been counted yet, so botKilled does not mistake the first report for
  // a repeat.
  iBotIdPrev = -1;
  Bot::NewLevel();

  mapManager = world().findComponent<game::MapManager>();
  liveManager = world().findComponent<LiveManager>();
  map = world().findComponent<game::MapGame>();
  if (auto* m = map.get()) {
    player_RespawnPoint = m->playerSpawnPoint;
    StartPoint_1 = m->botSpwanPoint_1;
    StartPoint_2 = m->botSpwanPoint_2;
    StartPoint_3 = m->botSpwanPoint_3;
    StartPoint_4 = m->botSpwanPoint_4;
    StartPoint_5 = m->botSpwanPoint_5;
  } else {
    vx::log::warn("level scene has no map: no spawn points");
  }

  botShow = world().findComponent<BotShowNew>();
  // Summed before the first GenTankBot call, because createBot counts the quotas down. A later sum
  // would be too small, and checkGameOver would declare the win early.
  totalBotsInMap = numOfBot_1 + numOfBot_2 + numOfBot_3 + numOfBot_4;
  if (botShow) botShow->nsExtra(totalBotsInMap);
  botsKilled = 0;

  FindPlayerObject();

  mainHouse = world().findComponent<MainHouse>();
  soundManager = world().findComponent<SoundManager>();
  if (soundManager) soundManager->PlayGameBeginSound(0.1f);

  if (player_RespawnPoint) {
    const vx::Vec3 at = player_RespawnPoint->position();
    if (player) {
      player->reSpawnPoint_x = at.x;
      player->reSpawnPoint_y = at.y;
    }
    if (GlobalQV::m_sb2p && player2) {
      player2->reSpawnPoint_x = at.x * kPlayer2SpawnFactor;
      player2->reSpawnPoint_y = at.y;
    }
  }

  // Bit 1 is player 1's tank, bit 2 player 2's; one that is not alive sits this level out.
  const int alive = keys::read(context().store(), keys::kPlayerAlive);
  // With alive = 2, player 1's tank is disabled and player 2's respawns. isAlive treats a disabled
  // tank that is not respawning as dead, so after a win its bit is stored as 0 again unless
  // something has enabled it meanwhile.
  auto comeIn = [alive](Player* p, int bit) {
    if (!p) return;
    if (alive & bit) p->Respawn();
    else p->setEnabled(false);
  };
  comeIn(player.get(), 1);
  if (GlobalQV::m_sb2p) comeIn(player2.get(), 2);

  // The first enemy is tried at once, not one period later. With timeDelayGenbot at 3 the further
  // tries come every 3.1 s; the period is worked out once, so changing the field later does not
  // alter the timer.
  GenTankBot();
  const float period = timeDelayGenbot + kGenbotExtra;
  invokeRepeating([this] { GenTankBot(); }, period, period);

  // The level's single item is created far off the field and waits there until GenGameItiem places
  // it.
  vx::Object* item = world().instantiate(itiem, vx::Vec3(kParked), object().rotation());
  itiem_2 = item ? item->get<Itiem>() : nullptr;

  totalBots = totalBotsInMap;  // the level's whole quota, taken before the first enemy came in
  // Replaces the kill counts the last level left in the store with this level's starting counts.
  storeKillCounts();

  // The score carries over: 0 in the field plus 1500 in the store starts the level at 1500. From
  // here on the field holds the full total, so GameOver writes it back without adding.
  playerPoint += keys::read(context().store(), keys::kScore);
  keys::write(context().store(), keys::kScore, playerPoint);

  if (liveManager) liveManager->SetLiveNum(playerLive);
}

void GameManager::FindPlayerObject() {
  // Cleared first, so a tank that is not found leaves its reference empty instead of keeping an
  // earlier result.
  player = nullptr;
  player2 = nullptr;
  for (auto* p : world().findComponents<Player>(true)) {
    if (p->object().isDestroyed()) continue;
    if (p->id == 0) player = p;
    else if (p->id == 1) player2 = p;
  }
  // In a one-player game the second tank is switched off and forgotten. isAlive then reports false
  // for it, and BothPlayersDead depends on player 1 alone.
  if (GlobalQV::m_siPlayerCount == 1 && player2) {
    player2->object().setActive(false);
    player2 = nullptr;
  }
}

// ------------------------------------------------------------------ enemy generation

void GameManager::GenTankBot() {
  switch (GameParams::GetLevelSet(context().store())) {
    case 0: GenTankBot_LevelSet0(); break;
    case 1: GenTankBot_LevelSet1(); break;
    default: break;  // other sets send no enemies
  }
}

void GameManager::randomStartPoint() {
  // The draw includes both ends, 1 to 5, hence the index k - 1. If the drawn point is missing from
  // the map, startPoint_x and startPoint_y keep their last values.
  const vx::Ref<vx::Object>* points[5] = {&StartPoint_1, &StartPoint_2, &StartPoint_3, &StartPoint_4, &StartPoint_5};
  const int k = world().random().range(1, 5);
  if (vx::Object* at = points[k - 1]->get()) {
    const vx::Vec3 p = at->position();
    startPoint_x = p.x;
    startPoint_y = p.y;
  }
}

void GameManager::GenTankBot_LevelSet0() {
  // A type whose quota is used up draws again at once: a new point and new draws.
  for (;;) {
    randomStartPoint();
    // Two separate limits: how many enemies may be on the field at once, and how many the whole
    // level may send.
    if (numOfBotInMap >= maximumOfBotInMap || botsThisLevel >= totalBotsInMap) return;
    // While all four types have quota left, half the draws send a tank. If only type 3 is left,
    // draws of 1, 2 and 4 are repeated, so a tick sends a tank with a chance of 1 in 5.
    const int type = world().random().range(1, kTypeDraws);
    if (type > 4) return;
    // The repeat comes to an end because createBot lowers a quota and raises botsThisLevel
    // together: as long as botsThisLevel is below totalBotsInMap, some type still has quota to be
    // drawn.
    if (quotaOf(type) <= 0) continue;
    createBot(type);
    return;
  }
}

void GameManager::GenTankBot_LevelSet1() {
  randomStartPoint();
  // Tested before the sequence is touched, so a full field delays the next tank rather than
  // skipping it.
  if (numOfBotInMap >= maximumOfBotInMap) return;
  const std::string& seq = MapLoader::m_sstrTankSeq;
  // A reference: the reading position lives in MapLoader, and each at++ below moves it there.
  int& at = MapLoader::m_siTanksSpawned;
  if (at < 0 || static_cast<size_t>(at) >= seq.size()) return;
  // A "~" marks the tank that follows it and is read in the same tick. With "x~y" the first tick
  // takes x unmarked, the second takes "~" and y together as a marked tank, and the third finds
  // position 3 at the end and sends nothing.
  char c = seq[static_cast<size_t>(at++)];
  const bool power = c == '~';
  if (power) {
    // A "~" at the very end marks nothing.
    if (static_cast<size_t>(at) >= seq.size()) {
      MapLoader::m_sbPowerTank = power;
      return;
    }
    c = seq[static_cast<size_t>(at++)];
  }
  // Written for unmarked tanks too, so one tank's mark does not carry over to the next, and before
  // createBot, so it is already set when the tank is instantiated.
  MapLoader::m_sbPowerTank = power;
  const int type = MapLoader::GetBotId(c);
  if (type < 1 || type > 4) return;  // consumed without a tank
  createBot(type);
}

int& GameManager::quotaOf(int type) {
  switch (type) {
    case 2: return numOfBot_2;
    case 3: return numOfBot_3;
    case 4: return numOfBot_4;
    default: return numOfBot_1;
  }
}

const std::string& GameManager::templateOf(int type) const {
  switch (type) {
    case 2: return bot_2;
    case 3: return bot_3;
    case 4: return bot_4;
    default: return bot_1;
  }
}

void GameManager::createBot(int type) {
  const std::string& name = templateOf(type);
  // Checked before the counters change, so a missing template uses up neither quota nor a place on
  // the field.
  if (!world().hasTemplate(name)) {
    vx::log::error("no template for enemy type ", type, " ('", name, "'): none sent");
    return;
  }
  quotaOf(type) -= 1;
  // Has to be lowered again when the tank leaves the field; otherwise the count reaches
  // maximumOfBotInMap and no more enemies are sent.
  numOfBotInMap += 1;
  vx::Object* made = world().instantiate(name, {startPoint_x, startPoint_y, 0}, object().rotation());
  botsThisLevel += 1;
  if (made)
    if (auto* bot = made->get<Bot>()) bot->Respawn();
}

// ------------------------------------------------------------------ reports from the battle

void GameManager::GenGameItiem() {
  if (itiem_2) itiem_2->GenRandomPosAndType();
  if (soundManager) soundManager->PlayItiemShowSound();
}

void GameManager::botKilled(int iBotId) {
  // Drops a repeated report of the id just counted: 5, 5, 6 counts two kills.
  if (iBotId == iBotIdPrev) return;
  iBotIdPrev = iBotId;
  botsKilled += 1;
  if (botShow) botShow->InvisibaleAIcon(botsKilled);
}

void GameManager::AddPoint(int pointPlus, vx::Vec2 pos) {
  // The score counts even if no label can be made. It stays in memory until GameOver writes it to
  // the store.
  playerPoint += pointPlus;
  vx::Object* label = world().instantiate(point, pos, object().rotation());
  if (!label) return;
  vx::Object* parent = world().findObject(kControllerObject);
  if (!parent) parent = world().findObject(kToolCanvas);
  if (parent) label->setParent(parent, true);
  // The label belongs to the screen while pos is a point in the world, so the main camera converts
  // it.
  if (auto* rect = label->get<vx::RectLayout>())
    if (auto* camera = vx::Camera::main(world())) rect->setScreenPosition(camera->worldToScreen(vx::Vec3(pos)));
  if (auto* text = label->getInChildren<vx::Label>()) text->setText(std::to_string(pointPlus));
  world().destroy(label, kScoreLabelSeconds);
}

void GameManager::checkGameOver(Player* PlayerIn) {
  if (botsKilled >= totalBotsInMap) MissionSuccess();
  // Recorded before MissionFail, which may offer a continue: DoContinue brings back the tank
  // remembered here.
  PlayerDied = PlayerIn;
  if (playerLive <= 0) MissionFail();
}

bool GameManager::isAlive(const Player* p) const {
  // A tank whose respawn is pending is only out of play for its 1.5 s: it still counts.
  return p && (p->enabled() || p->isRespawning()) && p->object().activeInHierarchy() && !p->object().isDestroyed();
}

bool GameManager::BothPlayersDead() const { return !isAlive(player.get()) && !isAlive(player2.get()); }

void GameManager::ShowPlayerLive() {
  // The display stops at 0, while the store receives the count as it is: -1 shows as 0 but is
  // saved as -1.
  if (liveManager) liveManager->SetLiveNum(playerLive < 0 ? 0 : playerLive);
  keys::write(context().store(), keys::kPlayerLives, playerLive);
  if (liveManager) liveManager->Flip();
}

void GameManager::AddPlayerLive() {
  playerLive += 1;
  ShowPlayerLive();
}

void GameManager::UpgradePlayer(Player* playerIn) {
  // Without a given tank the effect goes to player 1, here and in TurnPlayerShieldOn. Itiem passes
  // null when it finds no Player on the taker.
  if (Player* p = playerIn ? playerIn : player.get()) p->UpgadeTankLevel();
}

void GameManager::TurnPlayerShieldOn(Player* playerIn) {
  if (Player* p = playerIn ? playerIn : player.get()) p->ShieldOn();
}

void GameManager::BuildMainHouse() {
  if (mainHouse) mainHouse->createRockWall();
}

void GameManager::DestroyAllBot() {
  for (auto* bot : world().findComponents<Bot>(true))
    if (!bot->object().isDestroyed()) bot->Die(false);
}

void GameManager::ClockAllBot() {
  for (auto* bot : world().findComponents<Bot>(true))
    if (!bot->object().isDestroyed()) bot->clocked();
}

// ------------------------------------------------------------------ pause and continue

void GameManager::PauseGame() {
  world().setTimeScale(0);
  if (InGameMenu::instance) InGameMenu::instance->ShowMenu(true);
}

void GameManager::UnPauseGame() {
  world().setTimeScale(1);
  if (InGameMenu::instance) InGameMenu::instance->ShowMenu(false);
}

void GameManager::DoEndGame() {
  // Ends the pause that MissionFail began, then calls MissionFailOrig directly, since going
  // through MissionFail would offer the continue again.
  UnPauseGame();
  MissionFailOrig();
}

void GameManager::DoContinue() {
  GlobalQV::m_sbContinuedGame = true;
  if (GameOverContinueGo) GameOverContinueGo->setActive(false);
  bCheckContinue = false;
  // With no lives left this gives one life to go on with. It is added, and the pause lifted,
  // before the dead tank is told to play on.
  playerLive += 1;
  if (liveManager) liveManager->SetLiveNum(playerLive);
  UnPauseGame();
  if (PlayerDied) PlayerDied->PlayerNextLife();
}

// ------------------------------------------------------------------ the end of the level

void GameManager::MissionFail() {
  // A loss with lives left, as when the base falls, is final at once. The continue is offered only
  // when the lives are used up, the panel exists and the level has not already ended.
  if (playerLive > 0 || !GameOverContinueGo || isGameOver) {
    MissionFailOrig();
    return;
  }
  bCheckContinue = true;
  PauseGame();
  GameOverContinueGo->setActive(true);
}

void GameManager::MissionFailOrig() {
  const keys::SaveGroup outcome(context().store());  // the result, kills, score and fresh game: one save
  isMissionSuccess = false;
  keys::write(context().store(), keys::kIsGameSuccess, "FALSE");

  // The label appears over the base, or at this object's own position in a level without one.
  const vx::Vec3 base = mainHouse ? mainHouse->object().position() : object().position();
  world().instantiate(gameOverLable, base, object().rotation());

  const int L = keys::read(context().store(), keys::kLevelPicked);
  auto& analytics = context().analytics();
  analytics.logEvent("gameover_stage_" + std::to_string(L));
  analytics.logEvent(vx::sdk::AnalyticsEvent{
      "gameover",
      {param(vx::sdk::standard::kLevelName,
             "set-" + std::to_string(GameParams::GetLevelSet(context().store())) + " lev" + std::to_string(L)),
       param(vx::sdk::standard::kLevel, static_cast<int64_t>(L)),
       param(vx::sdk::standard::kCharacter, "player1")}});

  GameOver();
  // Puts lives and surviving tanks back to their starting values, so the next level does not begin
  // with those of the lost game.
  RestartGame(context().store());
}

void GameManager::MissionSuccess() {
  const keys::SaveGroup outcome(context().store());  // the result, unlock, kills and score: one save
  isMissionSuccess = true;
  keys::write(context().store(), keys::kIsGameSuccess, "TRUE");
  // Same bits as onStart reads: 1 for player 1, 2 for player 2, so 3 means both come into the next
  // level.
  keys::write(context().store(), keys::kPlayerAlive, (isAlive(player.get()) ? 1 : 0) + (isAlive(player2.get()) ? 2 : 0));
  keys::write(context().store(), keys::kPlayerLives, playerLive);

  const int M = GameParams::GetLevelMaxUnlock(context().store(), 1);
  // N is the level after the one just won. Winning level 3 gives N = 4: it is stored when the
  // highest unlocked level M is 4 or less, but with M = 7 nothing is written, so replaying an
  // early level does not lock later ones again.
  const int N = keys::read(context().store(), keys::kLevelPicked) + 1;
  if (N >= M) GameParams::SetLevelMaxUnlock(context().store(), N);

  auto& analytics = context().analytics();
  analytics.logEvent(vx::sdk::AnalyticsEvent{std::string(vx::sdk::standard::kLevelUp),
                                             {param(vx::sdk::standard::kCharacter, "player1"),
                                              param(vx::sdk::standard::kLevel, static_cast<int64_t>(N))}});
  analytics.logEvent(vx::sdk::AnalyticsEvent{std::string(vx::sdk::standard::kLevelEnd),
                                             {param(vx::sdk::standard::kSuccess, static_cast<int64_t>(1)),
                                              param(vx::sdk::standard::kLevelName, "stage_" + std::to_string(N))}});
  GameOver();
}

void GameManager::storeKillCounts() const {
  keys::write(context().store(), keys::numOfBot(1), numOfBot_1_killed);
  keys::write(context().store(), keys::numOfBot(2), numOfBot_2_killed);
  keys::write(context().store(), keys::numOfBot(3), numOfBot_3_killed);
  keys::write(context().store(), keys::numOfBot(4), numOfBot_4_killed);
}

void GameManager::GameOver() {
  GPGDemo::OnAchievement(context(), GPGSIds::achievement_first_game_played, 100);
  isGameOver = true;
  storeKillCounts();
  keys::write(context().store(), keys::kScore, playerPoint);
  if (player) keys::write(context().store(), keys::kPlayerLevel, player->tankLevel);
  // The routine does the waiting, so GameOver returns at once and its caller can finish, such as
  // the RestartGame call after a loss, before the scene changes.
  startRoutine(ChangeToGameOverScreen(kGameOverDelay));
}

vx::Routine GameManager::ChangeToGameOverScreen(float seconds) {
  co_await vx::waitSeconds(seconds);
  world().loadScene(kGameOverScene);
}

void GameManager::RestartGame(vx::Store& store) {
  keys::remove(store, keys::kPlayerLives);
  keys::remove(store, keys::kPlayerAlive);
  // Copied before it is cleared, so it can still be told afterwards whether the finished game used
  // a continue.
  GlobalQV::m_sbContinuedGamePrev = GlobalQV::m_sbContinuedGame;
  GlobalQV::m_sbContinuedGame = false;
  if (GlobalQV::m_sb2p) {
    // 3 is both tank bits, 1 + 2. Two players share 4 lives; a single player gets bit 1 and 3
    // lives.
    keys::write(store, keys::kPlayerAlive, 3);
    keys::write(store, keys::kPlayerLives, 4);
  } else {
    keys::write(store, keys::kPlayerAlive, 1);
    keys::write(store, keys::kPlayerLives, 3);
  }
}
