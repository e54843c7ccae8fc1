#pragma once
// The older enemy panel: it only registers itself and finds the battle controller.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/RegisteredInstance.h"

class GameManager;

class BotShow : public vx::Behaviour, public RegisteredInstance<BotShow> {
 public:
  vx::Ref<GameManager> gameManager;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
};
