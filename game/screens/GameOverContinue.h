#pragma once
// Stand-in for the continue panel until the game-over screens land: continue for 50 coins, or
// end the game. Built hidden by the template "Prefabs/GameOverContinueGo"; the battle controller
// shows it when the last life is lost.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class GameOverContinue : public vx::Behaviour {
 public:
  static constexpr const char* kTemplate = "Prefabs/GameOverContinueGo";
  static constexpr int kContinueCoins = 50;

  vx::Ref<vx::Object> Panel1;
  vx::Ref<vx::Object> EndGameButton;  // selected when the panel opens

  void PayCoinsButtonClick();
  void EndGameButtonClick();
  static int GetCoins();
  static void AddCoins(int n);

  void onEnable() override;
  // Keys and pads move between the two buttons and press the selected one, so the offer can be
  // answered without a pointer (the game is paused meanwhile).
  void onUpdate() override;

  static void registerTemplate(vx::World& world);
};
