/*
 * Drives the continue panel on top of a ContinueOffer, which decides whether a continue may happen
 * while this class handles labels, selection and ending the game. registerTemplate stores a
 * factory that builds the object, binds the layout's buttons to methods and fills the references.
 * Each enabling reopens the offer and refreshes the coins, and onUpdate keeps the two ad status
 * lines current.
 */
#include "game/screens/GameOverContinue.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/GoogleMobileAdsRewarded.h"
#include "game/battle/GameManager.h"
#include "game/progress/CoinWallet.h"
#include "game/progress/StoreKeys.h"
#include "game/screens/ButtonEvent.h"
#include "game/screens/ScreenLayout.h"

namespace {

std::string format(std::string text, int n) {
  // Replaces the first "{0}" only: "Coins Available: {0}" with 50 gives "Coins Available: 50". A
  // text without the mark comes back unchanged.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

const char* adStatus(bool loaded) { return loaded ? "Ad Available" : "Ad Not Available"; }

}  // namespace

// The callback reads ContinueButtons when it is called, not here, so the offer can be built before
// the template has filled that reference.
GameOverContinue::GameOverContinue() : offer_([this](bool show) { game::setShown(ContinueButtons.get(), show); }) {}

int GameOverContinue::GetCoins(const vx::Store& store) { return game::CoinWallet::GetCoins(store); }
void GameOverContinue::AddCoins(vx::Store& store, int n) { game::CoinWallet::AddCoins(store, n); }
void GameOverContinue::PayCoinsButtonClick() { offer_.PayCoinsButtonClick(context().store()); }

void GameOverContinue::showCoins() {
  game::setText(game::ScreenLayout::labelOf(CoinsCountText.get()), format(strCoinsAvailableFmt, GetCoins(context().store())));
}

void GameOverContinue::onStart() {
  // Writes a balance of 0 the first time, so the coins key exists in the store; an existing
  // balance is left alone.
  if (!game::keys::has(context().store(), game::keys::kCoins)) {
    game::keys::write(context().store(), game::keys::kCoins, 0);
    game::keys::save(context().store());
  }
  showCoins();
  game::setShown(Panel1.get(), true);
}

void GameOverContinue::onEnable() {
  // Marks the offer unused again, so a panel shown for a later lost life can be used even if the
  // last offer was taken.
  ShowButtons(true);
  game::setShown(Panel1.get(), true);
  showCoins();
  if (FirstButton) world().service<vx::UiSystem>().select(FirstButton.get());
}

void GameOverContinue::onUpdate() {
  // Polls the ads on frames 0, 16, 32 and so on, which spares the label updates on the frames
  // between.
  if (iFrameCount % 16 == 0) {
    game::setText(game::ScreenLayout::labelOf(Ad1StatusText.get()), adStatus(GoogleMobileAdsRewarded::VideoLoaded()));
    game::setText(game::ScreenLayout::labelOf(Ad2StatusText.get()), adStatus(VantorVideoAd::IsReady()));
  }
  ++iFrameCount;
}

void GameOverContinue::EndGameButtonClick() {
  game::setShown(Panel1.get(), false);
  if (GameManager::instance) GameManager::instance->DoEndGame();
}

void GameOverContinue::RemoveAllAdsButtonClick() {
  game::LogButtonEvent(context().analytics(), "Remove_All_Ads");
  auto* label = game::ScreenLayout::labelOf(RemoveAllAdsText.get());
  if (!label) return;
  // Each press swaps the label between the two texts, judging the current state by the text shown.
  label->setText(label->text() == kRemoveAdsText ? kRemoveAdsTextComing : kRemoveAdsText);
}

void GameOverContinue::registerTemplate(vx::World& world) {
  world.registerTemplate(kTemplate, [](vx::World& w) {
    vx::Object* root = w.create("GameOverContinueGo");
    auto* panel = root->add<GameOverContinue>();
    const vx::Ref<GameOverContinue> self = panel;
    // Wraps a method as a button handler. The handler holds a Ref and tests it at the press, so a
    // press after the panel is gone does nothing.
    auto op = [self](void (GameOverContinue::*fn)()) {
      return [self, fn](const std::string&) {
        if (auto* p = self.get()) (p->*fn)();
      };
    };
    const vx::UiHandlers handlers{
        {"Ad1ShowButtonClick", op(&GameOverContinue::Ad1ShowButtonClick)},
        {"Ad2ShowButtonClick", op(&GameOverContinue::Ad2ShowButtonClick)},
        {"PayCoinsButtonClick", op(&GameOverContinue::PayCoinsButtonClick)},
        {"EndGameButtonClick", op(&GameOverContinue::EndGameButtonClick)},
        {"RemoveAllAdsButtonClick", op(&GameOverContinue::RemoveAllAdsButtonClick)},
    };
    const game::ScreenLayout screen(w, kLayout, handlers,
                                    {{"50 COINS", "PayCoinsButtonClick", ""}, {"END GAME", "EndGameButtonClick", ""}});
    if (vx::Object* ui = screen.root()) ui->setParent(root, false);
    auto field = [&](vx::Ref<vx::Object>& f, const char* name) { f = screen.get(name); };
    field(panel->Panel1, "Panel1");
    // A layout without "Panel1" uses its root instead, so hiding and showing the panel still has
    // an object to act on.
    if (!panel->Panel1) panel->Panel1 = screen.root();
    field(panel->Ad1StatusText, "Ad1StatusText");
    field(panel->Ad2StatusText, "Ad2StatusText");
    field(panel->CoinsCountText, "CoinsCountText");
    field(panel->FirstButton, "FirstButton");
    field(panel->RemoveAllAdsButton, "RemoveAllAdsButton");
    field(panel->RemoveAllAdsText, "RemoveAllAdsText");
    field(panel->ContinueButtons, "ContinueButtons");
    return root;
  });
}
