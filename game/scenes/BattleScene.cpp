/*
 * Fills each level scene with its battle. registerAll() registers the templates and the game-over
 * scene in a world and hooks build() into the level scenes' steps. When a level scene is built,
 * build() reads the battle values, lays out the HUD canvas with the input root, creates the
 * players, base and sound, and creates the GameManager last. The HUD and the controller are tied
 * by one label: buildHud() returns it and addController() stores it as the map number.
 */
#include "game/scenes/BattleScene.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/BotShowNew.h"
#include "game/battle/CameraControler.h"
#include "game/battle/GameManager.h"
#include "game/battle/LiveManager.h"
#include "game/battle/TankTemplates.h"
#include "game/input/Controller.h"
#include "game/input/ControlsHint.h"
#include "game/input/PlayerControls.h"
#include "game/levels/LevelScenes.h"
#include "game/levels/MapLayout.h"
#include "game/progress/GlobalQV.h"
#include "game/scenes/KeepReplay.h"
#include "game/screens/GameOverManager.h"
#include "game/screens/GameOverContinue.h"
#include "game/screens/InGameMenu.h"

namespace {

// Tanks wait here, apart and far off the battlefield, until they first come into play.
constexpr vx::Vec2 kWaiting[2] = {{-100, 10000}, {-110, 10000}};
// Lower than the 50 of the attract mode's caption, which has to lie over the HUD.
constexpr int kHudOrder = 10;

// The anchor goes in for both of the layout's last two arguments, so a caller names a single
// point; the whole right-hand strip uses {1, 0}.
vx::Object* hudBox(vx::World& w, const std::string& name, vx::Object* parent, vx::Vec2 size, vx::Vec2 offset,
                   vx::Vec2 anchor) {
  vx::Object* o = w.create(name, parent);
  o->add<vx::RectLayout>(size, offset, anchor, anchor);
  return o;
}

// The right-hand strip: enemies left, the player icon with the lives, the level's flag and
// number. Returns the number's label.
vx::Label* buildHud(vx::World& w, vx::Object* canvas, const vx::Values& v) {
  const vx::Values panelValues = v.child("enemy_panel");
  vx::Object* panel = hudBox(w, "BotPanel", canvas, {panelValues.number("width", 120), panelValues.number("height", 330)},
                             {-40, 40}, {1, 0});
  panel->add<vx::Image>(vx::Color{0.35f, 0.35f, 0.35f, 1});
  auto* icons = panel->add<BotShowNew>();
  icons->botIcon = battle_templates::kBotIcon;
  icons->botImage = battle_templates::kBotIcon;
  icons->botImage2 = battle_templates::kBotIcon;
  icons->numOfColum = panelValues.integer("numOfColum", 4);

  hudBox(w, "ip_icon", canvas, {32, 32}, {-120, 400}, {1, 0})->add<vx::Image>("icon_player");
  // Clear of the second player icon that a two-player game adds right of the first.
  vx::Object* lives = hudBox(w, "Lives", canvas, {48, 32}, {-36, 400}, {1, 0});
  lives->add<vx::Label>("3", 28);
  lives->add<LiveManager>();
  hudBox(w, "Flag", canvas, {32, 32}, {-120, 460}, {1, 0})->add<vx::Image>("icon_flag");
  // The label starts empty and travels through build() to GameManager::MapNumber.
  return hudBox(w, "MapNumber", canvas, {48, 32}, {-36, 460}, {1, 0})->add<vx::Label>("", 28);  // under the lives
}

void addInputRoot(vx::World& w, vx::Object* canvas) {
  vx::Object* controller = w.create(BattleScene::kController, canvas);
  controller->add<vx::RectLayout>()->stretch();
  auto* reader = controller->add<Controller>();
  player_controls::addPlayerControls(w, *reader);
}

void addPlayers(vx::World& w) {
  const char* names[2] = {tank_templates::kPlayer1, tank_templates::kPlayer2};
  // The id picks both the template and the waiting place, so the second tank, made only in a
  // two-player game, waits at {-110, 10000}, 10 units from the first.
  const int count = game::GlobalQV::m_sb2p ? 2 : 1;
  for (int id = 0; id < count; ++id) w.instantiate(names[id], kWaiting[id]);
}

void addController(vx::World& w, const game::LevelSceneInfo& info, const vx::Values& battle, vx::Label* number) {
  auto* gm = w.create("GameManager")->add<GameManager>();
  gm->MapNumber = number;
  gm->bot_1 = tank_templates::kBots[0];
  gm->bot_2 = tank_templates::kBots[1];
  gm->bot_3 = tank_templates::kBots[2];
  gm->bot_4 = tank_templates::kBots[3];
  gm->point = battle_templates::kScoreLabel;
  gm->itiem = battle_templates::kItem;
  gm->gameOverLable = battle_templates::kGameOverLabel;
  gm->playerLive = battle.integer("playerLive", 3);
  gm->rateOfItimeInPercent = battle.integer("rateOfItimeInPercent", 25);
  // A positive levelSet0Level marks a level of set 0, whose quotas and spawn delay come from the
  // level's own values rather than the shared battle values.
  if (info.levelSet0Level > 0) {
    // Level set 0: the scene's own quotas.
    gm->numOfBot_1 = info.values.integer("numOfBot_1", 0);
    gm->numOfBot_2 = info.values.integer("numOfBot_2", 0);
    gm->numOfBot_3 = info.values.integer("numOfBot_3", 0);
    gm->numOfBot_4 = info.values.integer("numOfBot_4", 0);
    gm->timeDelayGenbot = info.values.number("timeDelayGenbot", 3.0f);
  } else {
    // Other levels take only the delay from the battle values; numOfBot_1 to numOfBot_4 are left
    // as GameManager has them.
    gm->timeDelayGenbot = battle.number("timeDelayGenbot_set1", 3.0f);
  }
  // Holds for both branches: a delay of -1 in the values becomes 0, while 3 stays 3.
  if (gm->timeDelayGenbot < 0) gm->timeDelayGenbot = 0;
}

}  // namespace

// The order of the steps counts: the canvas is the parent of the input root and the HUD, and
// buildHud() has to run before addController(), which needs its label.
void BattleScene::build(vx::World& w, const game::LevelSceneInfo& info) {
  const vx::Values values = w.context().assets().values(battle_templates::kValues);

  vx::Object* canvas = w.create(kToolCanvas);
  canvas->add<vx::Canvas>()->setSortingOrder(kHudOrder);
  addInputRoot(w, canvas);
  vx::Label* number = buildHud(w, canvas, values);
  ControlsHint::addTo(w, *canvas);

  w.create("CameraControler")->add<CameraControler>();
  w.instantiate(tank_templates::kMapBorder);
  // The tanks start before the controller that brings them into play.
  addPlayers(w);
  w.instantiate(battle_templates::kMainHouse, game::MapLayout::kMainHouse);
  w.instantiate(battle_templates::kSoundManager);
  addController(w, info, values.child("battle"), number);
}

void BattleScene::registerAll(vx::World& world) {
  registerBattleTemplates(world);
  InGameMenu::registerTemplate(world);
  GameOverContinue::registerTemplate(world);
  // A game-over scene registered earlier is kept as it is. In the one added here the button comes
  // after GameOverManager::build(), because addTo() looks up objects by name and gives up when
  // they are not there yet.
  if (!world.hasScene(GameOverManager::kScene)) world.registerScene(GameOverManager::kScene, [](vx::World& w) {
      GameOverManager::build(w);
      KeepReplayButton::addTo(w);
    });
  // The level scenes' steps are process-wide: add ours once.
  static const bool added = [] {
    // A static's initializer runs on the first call only, so registering a second world does not
    // add the step again; with build() in the list twice, each level scene would get two battles.
    game::LevelScenes::addStep(build);
    return true;
  }();
  (void)added;
}
