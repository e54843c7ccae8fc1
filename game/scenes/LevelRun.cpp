/*
 * Checks a request to play one level, puts the world into a fresh game of it and watches the
 * frames until the game-over scene has come. Each check returns a message, empty when there is no
 * problem, and start() does not repeat them. While the level's controller lives, the watch copies
 * its numbers into the report; once that scene is gone, the stored outcome, score and kills
 * replace them. The state hash is taken by a world service just before a scene change, because the
 * level's objects can't be read afterwards.
 */
#include "game/scenes/LevelRun.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Sprite.h"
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
#include "game/screens/LevelPickManager.h"
#include "game/scenes/RandomPilot.h"
#include "game/vcont2/NWInfo.h"

namespace {

// The scene values a level needs, by asset name.
constexpr const char* kValueFiles[] = {battle_templates::kValues, "values/tanks", "values/physics_layers",
                                       game::LevelScenes::kSet0Values};

// Returns the first problem found, or "" when every file is there and holds a JSON object. The
// parse is told not to throw, so bad text comes back as a discarded value, which is tested for.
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

// Set 0 finds its levels by scene name and map number, the other sets by level file. In set 0,
// level 3 needs a scene "Map 3", whose map number is read from the set's values and must belong to
// a map that can be built.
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
  // A null name means there is no such level; this must be ruled out before the message below
  // joins the name into a string.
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

// The stored outcome once the game-over scene has come.
void takeStored(const vx::Store& store, LevelRunReport& report) {
  // Any stored value other than "TRUE" counts as a loss. Lives and enemiesCreated are not touched
  // here, so they keep what the last take() read.
  report.outcome = game::keys::read(store, game::keys::kIsGameSuccess) == "TRUE" ? "won" : "lost";
  report.score = game::keys::read(store, game::keys::kScore);
  // The store numbers the enemy types from 1, the array from 0; kills has four places, so
  // kBotTypes must not exceed four.
  for (int k = 0; k < game::keys::kBotTypes; ++k)
    report.kills[static_cast<size_t>(k)] = game::keys::read(store, game::keys::numOfBot(k + 1));
}

// FNV-1a over the bytes of the state, numbers as their bits (-0 as 0, so equal places agree).
class StateHash {
 public:
  void add(const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
  }
  void add(float v) {
    if (v == 0) v = 0;
    add(&v, sizeof v);
  }
  void add(int64_t v) { add(&v, sizeof v); }
  void add(const std::string& text) {
    // The length goes in first so that neighbouring texts can't run together: "ab" then "c" feeds
    // other bytes than "a" then "bc".
    add(static_cast<int64_t>(text.size()));
    add(text.data(), text.size());
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

// The battlefield (every active object with a sprite: tiles, tanks, shells, items, the base, in
// creation order) and the scores. The screens' controls are left out: their places follow the
// window.
uint64_t battleState(const vx::World& world) {
  StateHash h;
  world.eachComponent<vx::Sprite>([&](const vx::Sprite* sprite) {
    const vx::Object& o = sprite->object();
    h.add(o.name());
    const vx::Vec3 at = o.position(), turned = o.rotation();
    for (float v : {at.x, at.y, at.z, turned.x, turned.y, turned.z}) h.add(v);
    h.add(static_cast<int64_t>(sprite->visible()));
  });
  if (const GameManager* gm = GameManager::instance)
    for (int v : {gm->playerPoint, gm->playerLive, gm->numOfBot_1_killed, gm->numOfBot_2_killed, gm->numOfBot_3_killed,
                  gm->numOfBot_4_killed, gm->botsThisLevel})
      h.add(static_cast<int64_t>(v));
  return h.value();
}

}  // namespace

// Takes the battle's state as its level scene is left (the level's last frame is over by then,
// and its objects are still there).
class LevelEndState : public vx::Service {
 public:
  void beforeSceneLoad(vx::World& world) override {
    if (!GameManager::instance) return;
    // A later scene change with a controller present overwrites this, so the hash is that of the
    // latest one.
    hash = battleState(world);
    taken = true;
  }
  uint64_t hash = 0;
  bool taken = false;
};

std::string LevelRun::check(const vx::World& world, const LevelRunRequest& request) {
  // The values come first because checkLevel() looks up set 0's map number in one of these files.
  if (auto problem = checkValues(world.context().assets()); !problem.empty()) return problem;
  if (request.players != 1 && request.players != 2) return "players must be 1 or 2";
  if (auto problem = checkLevel(world, request); !problem.empty()) return problem;
  return checkInput(request);
}

void LevelRun::freshGame(vx::World& world, int levelSet, int players) {
  auto& store = world.context().store();
  game::GameParams::SetLevelSet(store, levelSet);
  game::GlobalQV::SetPlayerCount(players);
  game::GlobalQV::SetScore(store, 0);
  Player::Reset(store);
  GameManager::RestartGame(store);
}

void LevelRun::start() {
  freshGame(world_, request_.levelSet, request_.players);
  world_.random().reseed(request_.seed);
  // A saved start overwrites the fresh score, lives and random state, so it must come after both
  // freshGame() and reseed().
  if (request_.start) request_.start->applyTo(world_);

  auto& input = world_.service<vx::Input>();
  if (request_.input == "random") {
    // The poller's copy of the shared pointer keeps the pilot alive after start() returns.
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
  LevelPickManager::StartLevel(world_, "Map " + std::to_string(request_.level));
}

LevelWatch::LevelWatch(vx::World& world, bool declineContinue, bool intoGameOver)
    : world_(world), endState_(world.service<LevelEndState>()), declineContinue_(declineContinue), intoGameOver_(intoGameOver) {
  // The service belongs to the world and can hold a hash from an earlier game; without this reset
  // report() could return that one.
  endState_.taken = false;
}

// Once the game has ended, further calls change nothing, so the report stays as it was at the end.
bool LevelWatch::afterFrame() {
  if (ended_) return true;
  ended_ = watchFrame();
  if (!ended_ && followPlayerOne_) takePlayerOne();
  return ended_;
}

bool LevelWatch::watchFrame() {
  if (world_.currentScene() == GameOverManager::kScene) {
    // The first frame seen in the game-over scene is the one that left the level, so it still
    // counts; later ones don't. After 100 level frames the count is 101, however long the tally
    // takes.
    if (!atGameOver_) {
      ++frames_;
      takeStored(world_.context().store(), report_);  // as the level left it: the screen clears the score after a loss
      atGameOver_ = true;
    }
    const auto* screen = world_.findComponent<GameOverManager>();
    // Without intoGameOver_ the watch ends at once. It also ends when the screen's component can't
    // be found, as there would be no tally to wait for.
    return !intoGameOver_ || !screen || screen->tallyDone();
  }
  ++frames_;
  if (GameManager* gm = GameManager::instance) {
    take(*gm, report_);
    if (declineContinue_ && gm->bCheckContinue && world_.time().timeScale == 0) gm->DoEndGame();
  }
  return false;
}

// What player 1 did, as the phone tests read it: how far it drove and how long it fired.
// Jumps (the spawn, a respawn) are not driving.
void LevelWatch::takePlayerOne() {
  constexpr float kLongestStep = 0.5f;  // units a frame; a tank drives far less
  for (Player* p : world_.findComponents<Player>()) {
    if (p->id != 0) continue;
    const vx::Vec3 at = p->object().position();
    const float dx = at.x - playerOneAt_.x, dy = at.y - playerOneAt_.y;
    const float step = std::sqrt(dx * dx + dy * dy);
    // The first sighting only stores a place, having none to measure from. A step of 0.05 is added
    // and a jump of 3 units is not, but the new place is stored either way, so the next step is
    // measured from there.
    if (playerOneSeen_ && step < kLongestStep) report_.p1Moved += step;
    playerOneSeen_ = true;
    playerOneAt_ = at;
    if (p->isFire) ++report_.p1FireFrames;
  }
}

LevelRunReport LevelWatch::report() const {
  LevelRunReport r = report_;
  r.frames = frames_;
  r.scene = world_.currentScene();
  // With no hash taken since the watch began, the world is hashed as it stands now.
  r.stateHash = endState_.taken ? endState_.hash : battleState(world_);
  if (followPlayerOne_ && vcont2::NWInfo::instance)
    r.phonesConnected = static_cast<int>(vcont2::NWInfo::instance->DictFromIdName.size());
  return r;
}

