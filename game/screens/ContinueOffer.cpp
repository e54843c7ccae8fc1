/*
 * Gates three ways to continue behind used_: a click first checks the flag and its own means, then
 * closes the offer with take, and only then starts the video or continues the game.
 */
#include "game/screens/ContinueOffer.h"

#include "game/ads/GoogleMobileAdsRewarded.h"
#include "game/battle/GameManager.h"
#include "game/progress/CoinWallet.h"
#include "game/progress/GlobalQV.h"

void ContinueOffer::take() { ShowButtons(false); }

void ContinueOffer::ShowButtons(bool show) {
  used_ = !show;
  if (showButtons_) showButtons_(show);
}

void ContinueOffer::Ad1ShowButtonClick() {
  if (used_ || !GoogleMobileAdsRewarded::VideoLoaded()) return;
  take();
  GoogleMobileAdsRewarded::instance->showAd(GoogleMobileAdsRewarded::RewardResulVoidtDelegate([] { ContinueGame(); }));
}

void ContinueOffer::Ad2ShowButtonClick() {
  if (used_ || !VantorVideoAd::IsReady()) return;
  take();
  VantorVideoAd::instance->showAd([] { ContinueGame(); }, true);
}

void ContinueOffer::PayCoinsButtonClick(vx::Store& store) {
  // The order of the tests matters: a used offer returns before Spend is reached, so a second
  // press costs nothing, and a failed Spend leaves the offer open.
  if (used_ || !game::CoinWallet::Spend(store, game::CoinWallet::kContinuePrice)) return;
  take();
  ContinueGame();
}

void ContinueOffer::ContinueGame() {
  game::GlobalQV::m_sbContinuedGame = true;
  // GameOverManager::onStart reads this flag to skip its interstitial and then clears it.
  game::GlobalQV::m_sbContinuedGameSkipInterstitial = true;
  if (GameManager::instance) GameManager::instance->DoContinue();
}
