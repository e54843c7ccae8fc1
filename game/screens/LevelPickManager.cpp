/*
 * Builds the level pages, slides between them and starts the chosen level. onCreate fixes the
 * level count; onStart then works out the unlock and the page count and creates one button per
 * level from the layout's templates. OnNext and OnPrevious only change the page number and start a
 * slide, which onUpdate carries out in fixed steps before it moves the selection. A pick is read
 * from the selected button's label, checked against the unlock, stored, and passed to StartLevel.
 */
#include "game/screens/LevelPickManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/GoogleMobileAdsBanner.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/QVConfig.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/AdNavMessageScript.h"
#include "game/screens/LevelRange.h"
#include "game/screens/ScreenLayout.h"
#include "game/vcont2/VCUtil.h"

namespace keys = game::keys;

namespace {
constexpr vx::Color kLockedTint{0.45f, 0.45f, 0.5f, 1};
constexpr vx::Color kLockedText{0.6f, 0.6f, 0.6f, 1};
}  // namespace

void LevelPickManager::onCreate() {
  game::GameParams::InitConfig(context().assets());
  numOfLevel = game::LevelRange::levelCount(context(), game::LevelRange::currentSet(context()));
}

void LevelPickManager::onStart() {
  vcont2::VCUtil::ResetButtons();
  if (GoogleMobileAdsBanner::instance) GoogleMobileAdsBanner::instance->showBanner(false);
  // A time scale changed in an earlier scene, such as by a pause, must not carry over into this
  // one.
  world().setTimeScale(1);
  SetMessage("");
  if (ResetUnlock || !keys::has(context().store(), keys::kNumLevels)) {
    keys::write(context().store(), keys::kNumLevels, numOfLevel);
    keys::save(context().store());
  }
  // At least 1, because the page count below divides by it.
  numOfLevelPerShow = std::max(1, numOfColum * numOfRow);
  const int set = game::LevelRange::currentSet(context());
  maximum_levelUnlocked = game::LevelRange::highestUnlocked(context(), set, MaxLevelUnlockedByDefault);
  // A one-time override: it replaces the unlock for this visit, while the stored unlock record is
  // not written here.
  if (ResetUnlock) {
    ResetUnlock = false;
    maximum_levelUnlocked = std::clamp(MaxLevelUnlockedByDefault, 1, numOfLevel);
  }
  // A slide takes ten steps, so distance must equal ten times speed; otherwise the pages would
  // stop off their places.
  distance = 2000;
  speed = 200;
  // Rounds up so that a partly filled page counts: 32 levels at 15 per page give (32 + 14) / 15 =
  // 3.
  numOfPages = (numOfLevel + numOfLevelPerShow - 1) / numOfLevelPerShow;
  buildButtons();
  levelPicked = keys::read(context().store(), keys::kLevelPicked);
  if (levelPicked == 0) levelPicked = 1;
  selectDefault();
  game::setText(game::ScreenLayout::labelOf(PlayHighestButtonText.get()),
                "PLAY HIGHEST UNLOCKED LEVEL\n(LEVEL " + std::to_string(maximum_levelUnlocked) + ")");
}

void LevelPickManager::buildButtons() {
  currentPage = 1;
  // Sized for every level before any button exists, so the page buttons can index it even when
  // building stops early and leaves empty references.
  buttonArray.assign(static_cast<size_t>(numOfLevel), {});
  if (!Pages) return;
  for (int p = 0; p < numOfPages; ++p) {
    vx::Object* page = layout_.hasTemplate("Page") ? layout_.buildTemplate("Page", world(), Pages.get(), handlers_) : nullptr;
    if (!page) return;
    page->setName("Page" + std::to_string(p + 1));
    // Pages lie side by side: the third, p = 2, starts at 4000.
    if (auto* r = page->get<vx::RectLayout>()) r->setOffset({distance * static_cast<float>(p), 0});
    for (int j = 0; j < numOfLevelPerShow; ++j) {
      // Zero-based level index: page p = 2 and place j = 1 give 31, which is level 32.
      const int k = j + numOfLevelPerShow * p;
      if (k >= numOfLevel) break;
      vx::Object* b = layout_.buildTemplate("LevelButton", world(), page, handlers_);
      if (!b) return;
      b->setName("Level" + std::to_string(k + 1));
      game::setText(game::ScreenLayout::labelOf(b), std::to_string(k + 1));
      buttonArray[static_cast<size_t>(k)] = b;
      if (!DefaultButton) DefaultButton = b;
      // k is the level minus 1, so with 4 levels unlocked k = 4, level 5, is the first locked one.
      // Only the look changes here; OnlevelPicked refuses the press.
      if (k >= maximum_levelUnlocked) {  // the locked look
        if (auto* image = b->get<vx::Image>()) image->setColor(kLockedTint);
        if (auto* label = game::ScreenLayout::labelOf(b)) label->setColor(kLockedText);
      }
    }
  }
}

void LevelPickManager::slide(float dx) {
  if (auto* r = Pages ? Pages->get<vx::RectLayout>() : nullptr) r->setOffset(r->offset() + vx::Vec2{dx, 0});
}

void LevelPickManager::onUpdate() {
  if (isNexCalled || isPreviousCalled) {
    // The counter runs from 0 to 9 for ten steps; the next update ends the slide and selects the
    // new page's button.
    if (distanceCunster >= 10) {
      isNexCalled = isPreviousCalled = false;
      selectDefault();
    } else {
      distanceCunster += 1;
      slide(isNexCalled ? -speed : speed);
    }
  }
  PickerScreen::onUpdate();
}

void LevelPickManager::OnNext() {
  // Presses during a slide or on the last page change no page, they just restore the selection.
  if (!isNexCalled && !isPreviousCalled && currentPage < numOfPages) {
    distanceCunster = 0;
    isNexCalled = true;
    ++currentPage;
    // The first button of the new page: page 2 gives index 15, level 16. The page check above
    // keeps the index inside the array.
    DefaultButton = buttonArray[static_cast<size_t>((currentPage - 1) * numOfLevelPerShow)];
  } else {
    selectDefault();
  }
}

void LevelPickManager::OnPrevious() {
  if (!isNexCalled && !isPreviousCalled && currentPage > 1) {
    distanceCunster = 0;
    isPreviousCalled = true;
    --currentPage;
    DefaultButton = buttonArray[static_cast<size_t>((currentPage - 1) * numOfLevelPerShow)];
  } else {
    selectDefault();
  }
}

void LevelPickManager::OnlevelPicked() {
  vx::Object* selected = world().service<vx::UiSystem>().selected();
  auto* label = game::ScreenLayout::labelOf(selected);
  int n = 0;
  // The label is the only source of the level number, so the buttons' text must stay a plain
  // number.
  if (!label || !game::QVConfig::TryParseInt(label->text(), n)) return;
  levelPicked = n;
  if (n < 1 || n > maximum_levelUnlocked) return;  // locked
  keys::write(context().store(), keys::kLevelPicked, n);
  Application_LoadLevel("Map " + std::to_string(n));
}

void LevelPickManager::OnPlay() {
  levelPicked = maximum_levelUnlocked;
  keys::write(context().store(), keys::kLevelPicked, levelPicked);
  Application_LoadLevel("Map " + std::to_string(levelPicked));
}

void LevelPickManager::Application_LoadLevel(const std::string& strSceneName) { StartLevel(world(), strSceneName); }

void LevelPickManager::StartLevel(vx::World& world, const std::string& strSceneName) {
  if (game::GlobalQV::m_sbPhoneControl && world.hasScene("AdNavMessage")) {
    // Set before the load, since the interlude needs the name of the level to go on to.
    AdNavMessageScript::m_sstrSceneName = strSceneName;
    world.loadScene("AdNavMessage");
    return;
  }
  game::MapLoader::Application_LoadLevel(world, strSceneName);
}

void LevelPickManager::build(vx::World& world) {
  vx::Object* host = world.create("LevelPick");
  auto* pick = host->add<LevelPickManager>();
  const vx::Ref<LevelPickManager> self = pick;
  auto op = [self](void (LevelPickManager::*fn)()) { return game::operation(self, fn); };
  // Filled before the layout is built and kept in the object, because buildButtons uses the same
  // handlers and layout later for the templates.
  pick->handlers_ = {{"OnlevelPicked", op(&LevelPickManager::OnlevelPicked)}, {"OnPlay", op(&LevelPickManager::OnPlay)},
                     {"OnNext", op(&LevelPickManager::OnNext)},               {"OnPrevious", op(&LevelPickManager::OnPrevious)},
                     {"OnMainMenu", op(&LevelPickManager::OnMainMenu)}};
  const game::ScreenLayout screen(world, "LevelPick", pick->handlers_,
                                  {{"PLAY HIGHEST UNLOCKED LEVEL", "OnPlay", ""}, {"BACK", "OnMainMenu", ""}});
  if (vx::Object* root = screen.root()) root->setParent(host, false);
  pick->layout_ = screen.layout();
  pick->MessageText = screen.get("MessageText");
  pick->BackButtonGameObject = screen.get("BackButtonGameObject");
  pick->PlayHighestButtonText = screen.get("PlayHighestButtonText");
  pick->Pages = screen.get("Pages");
  pick->DefaultButton = screen.get("DefaultButton");
}
