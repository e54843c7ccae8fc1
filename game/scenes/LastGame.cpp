#include "game/scenes/LastGame.h"

#include <ctime>

#include "engine/assets/Assets.h"
#include "engine/core/ClockText.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/runtime/Context.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/screens/GameOverManager.h"

namespace {

// Level scenes: "Map 1" ... of set 0 and the one that builds the levels of set 1.
bool isLevelScene(const std::string& scene) { return scene.rfind("Map ", 0) == 0; }

}  // namespace

LastGameRecorder& LastGameRecorder::of(vx::World& world) {
  if (auto* r = world.findService<LastGameRecorder>()) return *r;
  return world.addService(std::make_unique<LastGameRecorder>(world));
}

LastGameRecorder::LastGameRecorder(vx::World& world) : world_(world) {
  world.service<vx::Input>().addTap([state = state_](int64_t frame, const vx::InputEvent& e) {
    if (state->on) state->input.add(frame - state->offset, e);
  });
}

void LastGameRecorder::beforeSceneLoad(vx::World& world) {
  const std::string& next = world.sceneLoading();
  if (isLevelScene(next)) {
    begin(world);
    return;
  }
  if (!state_->on) return;
  state_->on = false;
  // Left for the game-over screen: a game to keep. Left any other way (the in-game menu's
  // home button): none.
  if (next != GameOverManager::kScene) return;
  header_.frames = world.time().frameCount - levelFrame_ + 1;
  ended_ = true;
}

void LastGameRecorder::begin(vx::World& world) {
  ended_ = false;
  state_->on = false;
  state_->input.clear();
  if (world.context().leavesNoTrace() || game::GlobalQV::m_sbPhoneControl) return;
  // A replay builds its level at the end of its first frame: this frame is its frame 1.
  levelFrame_ = world.time().frameCount;
  state_->offset = levelFrame_ - 1;
  header_ = {};
  header_.gameVersion = Replay::gameVersion();
  header_.levelSet = game::GameParams::GetLevelSet(world.context().store());
  header_.level = game::MapLoader::m_siLevel;
  header_.players = game::GlobalQV::m_siPlayerCount == 2 ? 2 : 1;
  header_.seed = world.random().seed();
  header_.declineContinue = false;  // the player answered any continue offer
  header_.start = LevelStart::of(world);
  noteHeldInput(world.service<vx::Input>());
  state_->on = true;
}

// Keys and buttons already down and pads already plugged in when the level began: a replay
// starts with none, so its first frame presses and plugs them in.
void LastGameRecorder::noteHeldInput(const vx::Input& input) {
  auto add = [this](const vx::InputEvent& e) { state_->input.add(1, e); };
  for (int j = 1; j <= vx::kMaxJoysticks; ++j) {
    if (!input.connected(j)) continue;
    add(vx::InputEvent::connect(j, input.joystickName(j)));
    for (int b = 0; b < vx::kJoystickButtons; ++b)
      if (input.held(vx::JoystickButton{j, b})) add(vx::InputEvent::buttonDown(j, b));
    for (int a = 0; a < vx::kJoystickAxes; ++a)
      if (const float v = input.rawAxis(j, a); v != 0) add(vx::InputEvent::axis(j, a, v));
  }
  for (int k = 0; k < vx::kKeyCount; ++k)
    if (input.held(static_cast<vx::Key>(k))) add(vx::InputEvent::keyDown(static_cast<vx::Key>(k)));
}

std::string LastGameRecorder::text() const {
  ReplayHeader h = header_;
  h.content = Replay::contentChecksum(world_.context().assets().root());
  return Replay::text(h, state_->input.lines());
}

std::optional<std::filesystem::path> LastGameRecorder::keep(std::string& error) const {
  if (!ended_) {
    error = "no game to keep";
    return std::nullopt;
  }
  // The data folder is where the store's file is; a store kept in memory has none.
  const auto& store = world_.context().store().path();
  if (store.empty()) {
    error = "the progress is kept in memory only: there is no data folder to keep it in";
    return std::nullopt;
  }
  const std::filesystem::path folder = store.parent_path() / kFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string stem = "level-" + std::to_string(header_.levelSet) + "-" + std::to_string(header_.level) + "-" + vx::clockText(std::time(nullptr), "%Y%m%d-%H%M%S");
  std::filesystem::path file = folder / (stem + ".replay");
  for (int n = 2; std::filesystem::exists(file, ec) && n < 100; ++n) file = folder / (stem + "-" + std::to_string(n) + ".replay");
  std::string why;
  if (!vx::files::writeAtomically(file, text(), why)) {
    error = "cannot write " + file.string() + " (" + why + ")";
    return std::nullopt;
  }
  return file;
}
