#pragma once
// The continue panel: the level offers it when the last life is lost (the game is paused
// meanwhile). Continue after a rewarded video or for 50 coins, or end the game. Built hidden by
// the template "Prefabs/GameOverContinueGo" from the layout "layouts/GameOverContinue".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/screens/ContinueOffer.h"

namespace vx {
class Store;
class Object;
class World;
}  // namespace vx

class GameOverContinue : public vx::Behaviour {
 public:
  static constexpr const char* kTemplate = "Prefabs/GameOverContinueGo";
  static constexpr const char* kLayout = "GameOverContinue";
  static constexpr const char* kRemoveAdsText = "Remove All Ads ? Coming Soon";
  static constexpr const char* kRemoveAdsTextComing = "Coming Soon; Keep Updating..";

  vx::Ref<vx::Object> Ad1StatusText, Ad2StatusText, CoinsCountText, FirstButton, Panel1, RemoveAllAdsButton,
      RemoveAllAdsText;
  vx::Ref<vx::Object> ContinueButtons;  // gameObjects[0]: the continue buttons
  std::string strCoinsAvailableFmt = "Coins Available: {0}";
  int iFrameCount = 0;

  GameOverContinue();

  void Ad1ShowButtonClick() { offer_.Ad1ShowButtonClick(); }
  void Ad2ShowButtonClick() { offer_.Ad2ShowButtonClick(); }
  void PayCoinsButtonClick();
  void EndGameButtonClick();
  void RemoveAllAdsButtonClick();
  void ShowButtons(bool bShow) { offer_.ShowButtons(bShow); }
  static void GoogleVideoAdShowSuccess() { ContinueOffer::ContinueGame(); }
  static void VantorAdShowSuccess() { ContinueOffer::ContinueGame(); }
  static int GetCoins(const vx::Store& store);
  static void AddCoins(vx::Store& store, int n);

  void onEnable() override;
  void onStart() override;
  void onUpdate() override;

  static void registerTemplate(vx::World& world);

 private:
  void showCoins();
  ContinueOffer offer_;
};
