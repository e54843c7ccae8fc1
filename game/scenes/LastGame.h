#pragma once
// The last level played, kept as a replay from its first frame to its game-over screen: what the
// level began with (LevelStart) and every input event since, numbered as a replay of it counts
// them. The game-over screen offers to keep it in the data folder ("replays/"). Games of the
// menu's demo and games driven by phones are not kept (the phones' buttons are not input
// events of this device).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/input/InputRecording.h"
#include "game/scenes/Replay.h"

namespace vx {
class Input;
class World;
}  // namespace vx

class LastGameRecorder : public vx::Service {
 public:
  static constexpr const char* kFolder = "replays";

  // Joins `world` (once; later calls find the one there).
  static LastGameRecorder& of(vx::World& world);
  explicit LastGameRecorder(vx::World& world);

  void beforeSceneLoad(vx::World& world) override;

  // A level has been played to its game-over screen and can be kept.
  bool hasGame() const { return ended_; }
  const ReplayHeader& header() const { return header_; }
  // Its input-script lines.
  std::vector<std::string> lines() const { return state_->input.lines(); }
  // The replay file's text (hasGame() first).
  std::string text() const;
  // Writes it into the data folder's "replays" (the data folder holds the store's file) under a
  // name of its own; the file written, or nothing with the reason in `error`.
  std::optional<std::filesystem::path> keep(std::string& error) const;

 private:
  struct State {
    vx::InputRecording input;
    int64_t offset = 0;  // world frame - offset = the replay's frame
    bool on = false;
  };
  void begin(vx::World& world);
  void noteHeldInput(const vx::Input& input);

  vx::World& world_;
  std::shared_ptr<State> state_ = std::make_shared<State>();  // shared with the input's tap
  ReplayHeader header_;
  int64_t levelFrame_ = 0;  // the frame at whose end the level's scene was built
  bool ended_ = false;
};
