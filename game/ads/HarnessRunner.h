#pragma once
// The developer's ad test screen (scene "HarnessRunner"): a button for each kind of ad of
// network A (rewarded video, interstitial, banner), the small plugin's banner and
// interstitial, network B's two test switches, loading a scene by its number, and a log of
// what happened. Banners are enabled on this screen.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vx {
class Object;
class World;
}  // namespace vx

class HarnessRunner : public vx::Behaviour {
 public:
  static constexpr const char* kScene = "HarnessRunner";

  vx::Ref<vx::Object> StatusText, StatusText2, SceneText, DefaultButton;
  bool BannerOn = true;
  int RewardCount = 0;
  int iFrameCount = 0;

  void RewardedAdButton();
  void RewardGotten();
  void NonRewardedAdButton();
  void InterstitialComplete();
  void BannerAdButton();
  void ClearLog();
  void ToggleIsReady();
  void ToggleIsShowing();
  void LoadSceneByIndex();
  void PluginBannerButton();
  void PluginVideoButton();

  // The log's text ("" while there is no log label).
  std::string log() const;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  static void build(vx::World& world);

 private:
  // Appends the text and a carriage return and line feed to the log.
  void Log(const std::string& text);
};
