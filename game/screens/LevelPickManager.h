#pragma once
// "LevelPick": the levels of the current set as pages of numbered buttons; levels above the
// highest unlocked one look locked and do not start.
#include <string>
#include <vector>

#include "engine/ui/UiLayout.h"
#include "game/screens/PickerScreen.h"

namespace vx {
class World;
}

class LevelPickManager : public PickerScreen {
 public:
  int numOfLevel = 1;
  int numOfColum = 5, numOfRow = 3;
  int numOfLevelPerShow = 15;
  std::vector<vx::Ref<vx::Object>> buttonArray;  // index = level - 1
  int numOfPages = 1, currentPage = 1;
  float distance = 2000, speed = 200;  // page width and slide step, canvas units
  bool isNexCalled = false, isPreviousCalled = false;
  float distanceCunster = 0;
  int levelPicked = 1;
  int maximum_levelUnlocked = 1;
  int MaxLevelUnlockedByDefault = 1;
  bool ResetUnlock = false;
  vx::Ref<vx::Object> PlayHighestButtonText;
  vx::Ref<vx::Object> Pages;  // holds the pages; slides to show one

  void OnlevelPicked();
  void OnPlay();
  void OnNext();
  void OnPrevious();
  void Application_LoadLevel(const std::string& strSceneName);
  // The level start every way into a level takes (the pickers, the command line): the interlude
  // first while phones are the controllers, else the map loader's level start.
  static void StartLevel(vx::World& world, const std::string& strSceneName);

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  static void build(vx::World& world);

 private:
  void buildButtons();
  void slide(float dx);
  vx::UiLayout layout_;
  vx::UiHandlers handlers_;
};
