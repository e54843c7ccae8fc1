#include "game/scenes/LevelRun.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/StopSignal.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/runtime/Context.h"
#include "game/autopilot/Autopilot.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/GameManager.h"
#include "game/battle/Player.h"
#include "game/levels/LevelScenes.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/GameOverManager.h"
#include "game/scenes/RandomPilot.h"
#include "game/vcont2/NWInfo.h"

namespace {

// The scene values a level needs, by asset name.
constexpr const char* kValueFiles[] = {battle_templates::kValues, "values/tanks", "values/physics_layers",
                                       game::LevelScenes::kSet0Values};

std::string checkValues(const vx::Assets& assets) {
  for (const char* name : kValueFiles) {
    const std::string file = std::string(name) + ".json";
    const auto text = assets.text(file);
    if (!text) return "scene values " + file + " are missing";
    const auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return "scene values " + file + " are malformed (not a JSON object)";
  }
  return "";
}

std::string checkLevel(const vx::World& world, const LevelRunRequest& r) {
  if (r.levelSet < 0 || r.levelSet >= game::GameParams::iLevelSetCount)
    return "level set " + std::to_string(r.levelSet) + " does not exist (the game has sets 0 to " +
           std::to_string(game::GameParams::iLevelSetCount - 1) + ")";
  const std::string name = "level " + std::to_string(r.level) + " of level set " + std::to_string(r.levelSet);
  if (r.levelSet == 0) {
    const std::string scene = "Map " + std::to_string(r.level);
    if (!world.hasScene(scene)) return name + " does not exist";
    const auto& assets = world.context().assets();
    const int map = assets.values(game::LevelScenes::kSet0Values).child(scene).integer("map", 0);
    if (!game::MapLoader::CanBuildMap(assets, map))
      return name + " has no usable map (Maps/map" + std::to_string(map) + ")";
    return "";
  }
  if (!game::MapLoader::LevelFileName(r.level)) return name + " does not exist";
  if (!game::MapLoader::CanBuildLevel(world.context().assets(), r.level))
    return name + " has no usable level file (lvl/" + game::MapLoader::LevelFileName(r.level) + ")";
  return "";
}

std::string checkInput(const LevelRunRequest& request) {
  if (request.events) return "";
  const std::string& input = request.input;
  if (input == "none" || input == "random" || input == "autopilot") return "";
  const auto script = vx::InputScript::load(input);
  if (script.ok()) return "";
  return "input script " + input + ": " + script.errors().front().text();
}

// What the level shows between frames, read while its controller lives.
void take(const GameManager& gm, LevelRunReport& report) {
  if (gm.isGameOver) report.outcome = gm.isMissionSuccess ? "won" : "lost";
  report.kills = {gm.numOfBot_1_killed, gm.numOfBot_2_killed, gm.numOfBot_3_killed, gm.numOfBot_4_killed};
  report.score = gm.playerPoint;
  report.lives = gm.playerLive < 0 ? 0 : gm.playerLive;
  report.enemiesCreated = gm.botsThisLevel;
}

// What player 1 did, as the phone tests read it: how far it drove and how long it fired.
// Jumps (the spawn, a respawn) are not driving.
struct PlayerOneWatch {
  static constexpr float kLongestStep = 0.5f;  // units a frame; a tank drives far less
  bool seen = false;
  vx::Vec3 last{};
  void take(const vx::World& world, LevelRunReport& report) {
    for (Player* p : world.findComponents<Player>()) {
      if (p->id != 0) continue;
      const vx::Vec3 at = p->object().position();
      const float dx = at.x - last.x, dy = at.y - last.y;
      const float step = std::sqrt(dx * dx + dy * dy);
      if (seen && step < kLongestStep) report.p1Moved += step;
      seen = true;
      last = at;
      if (p->isFire) ++report.p1FireFrames;
    }
  }
};

// The stored outcome once the game-over scene has come.
void takeStored(const vx::Store& store, LevelRunReport& report) {
  report.outcome = game::keys::read(store, game::keys::kIsGameSuccess) == "TRUE" ? "won" : "lost";
  report.score = game::keys::read(store, game::keys::kScore);
  for (int k = 0; k < game::keys::kBotTypes; ++k)
    report.kills[static_cast<size_t>(k)] = game::keys::read(store, game::keys::numOfBot(k + 1));
}

}  // namespace

std::string LevelRun::check(const vx::World& world, const LevelRunRequest& request) {
  if (auto problem = checkValues(world.context().assets()); !problem.empty()) return problem;
  if (request.players != 1 && request.players != 2) return "players must be 1 or 2";
  if (auto problem = checkLevel(world, request); !problem.empty()) return problem;
  return checkInput(request);
}

LevelRunReport LevelRun::run(vx::World& world, const LevelRunRequest& request) {
  LevelRun level(world, request);
  level.start();
  LevelRunReport report = level.play();
  // Soak runs start the level again, as the game-over screen's replay does, until the frames
  // are spent; each game gets the next seed so the games differ.
  int64_t spent = report.frames;
  while (request.repeat && report.frames > 0 && spent < request.frames && !vx::stopsignal::pending()) {
    LevelRunRequest again = request;
    again.frames = request.frames - spent;
    again.seed = request.seed + static_cast<uint64_t>(report.games);
    LevelRun next(world, again);
    next.start();
    const int games = report.games;
    report = next.play();
    report.games = games + 1;
    spent += report.frames;
  }
  report.frames = spent;
  return report;
}

void LevelRun::start() {
  auto& store = world_.context().store();
  game::GameParams::SetLevelSet(store, request_.levelSet);
  game::GlobalQV::SetPlayerCount(request_.players);
  game::GlobalQV::SetScore(store, 0);
  Player::Reset(store);
  GameManager::RestartGame(store);
  world_.random().reseed(request_.seed);

  auto& input = world_.service<vx::Input>();
  if (request_.input == "random") {
    auto pilot = std::make_shared<RandomPilot>(world_, request_.seed, request_.players);
    input.setPoller([pilot](vx::Input& in, int64_t frame) { pilot->feed(in, frame); });
  } else if (request_.input == "autopilot") {
    auto pilot = std::make_shared<autopilot::Autopilot>(world_, request_.players);
    input.setPoller([pilot](vx::Input& in, int64_t frame) { pilot->feed(in, frame); });
  } else if (request_.events) {
    input.setPoller([script = request_.events](vx::Input& in, int64_t frame) { script->feed(in, frame); });
  } else if (request_.input != "none") {
    auto script = std::make_shared<vx::InputScript>(vx::InputScript::load(request_.input));
    input.setPoller([script](vx::Input& in, int64_t frame) { script->feed(in, frame); });
  }
  game::MapLoader::Application_LoadLevel(world_, request_.level);
}

LevelWatch::LevelWatch(vx::World& world, bool declineContinue, bool intoGameOver)
    : world_(world), declineContinue_(declineContinue), intoGameOver_(intoGameOver) {}

bool LevelWatch::afterFrame() {
  if (ended_) return true;
  if (world_.currentScene() == GameOverManager::kScene) {
    if (!atGameOver_) {
      ++frames_;
      takeStored(world_.context().store(), report_);  // as the level left it: the screen clears the score after a loss
      atGameOver_ = true;
    }
    const auto* screen = world_.findComponent<GameOverManager>();
    ended_ = !intoGameOver_ || !screen || screen->tallyDone();
    return ended_;
  }
  ++frames_;
  if (GameManager* gm = GameManager::instance) {
    take(*gm, report_);
    if (declineContinue_ && gm->bCheckContinue && world_.time().timeScale == 0) gm->DoEndGame();
  }
  return false;
}

LevelRunReport LevelWatch::report() const {
  LevelRunReport r = report_;
  r.frames = frames_;
  r.scene = world_.currentScene();
  return r;
}

LevelRunReport LevelRun::play() {
  LevelWatch watch(world_, request_.declineContinue, !request_.repeat);
  vx::HeadlessRunner runner(world_);
  runner.setRealtime(request_.realtime);
  PlayerOneWatch playerOne;
  LevelRunReport moves;  // what player 1 did, for a phones run
  const auto stats = runner.run(request_.frames, [&] {
    if (watch.afterFrame()) return true;
    if (request_.phones) playerOne.take(world_, moves);
    return false;
  });
  LevelRunReport report = watch.report();
  report.p1Moved = moves.p1Moved;
  report.p1FireFrames = moves.p1FireFrames;
  if (!watch.ended()) report.frames = stats.frames;
  report.frameUs = stats.medianFrameUs;
  report.maxFrameUs = stats.maxFrameUs;
  if (vcont2::NWInfo::instance) report.phonesConnected = static_cast<int>(vcont2::NWInfo::instance->DictFromIdName.size());
  return report;
}

std::string LevelRunReport::json(const LevelRunRequest& request) const {
  nlohmann::ordered_json j;
  j["level_set"] = request.levelSet;
  j["level"] = request.level;
  j["players"] = request.players;
  j["seed"] = request.seed;
  j["outcome"] = outcome;
  j["scene"] = scene;
  j["frames"] = frames;
  j["kills"] = {{"1", kills[0]}, {"2", kills[1]}, {"3", kills[2]}, {"4", kills[3]}};
  j["score"] = score;
  j["lives"] = lives;
  j["enemies_created"] = enemiesCreated;
  j["frame_us"] = std::round(frameUs * 100) / 100;
  if (request.repeat) j["games"] = games;
  if (request.phones)
    j["phones"] = {{"connected", phonesConnected}, {"p1_moved", std::round(p1Moved * 1000) / 1000}, {"p1_fire_frames", p1FireFrames},
                   {"max_frame_us", std::round(maxFrameUs)}};
  return j.dump();
}
