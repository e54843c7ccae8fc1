#pragma once
// The game-over screen's "KEEP REPLAY" button: once the tally is done it offers to keep the
// level just played as a replay in the data folder (LastGameRecorder); after a keep it reads
// "REPLAY KEPT" and the line under it names the file. Not offered when there is no game to keep
// (a phones game) or the game-complete panel is up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class KeepReplayButton : public vx::Behaviour {
 public:
  static constexpr const char* kButton = "keepReplayButton";
  static constexpr const char* kNote = "keptReplayText";
  static constexpr const char* kOffer = "KEEP REPLAY";
  static constexpr const char* kKept = "REPLAY KEPT";

  // Wires the button of the game-over screen being built.
  static void addTo(vx::World& world);

  void Keep();

  void onStart() override;
  void onUpdate() override;

 private:
  vx::Ref<vx::Object> button_, note_;
  bool kept_ = false;
};
