#pragma once
// The offer to go on with a lost game, shared by the continue panel and the in-game menu:
// after a rewarded video (network A; network B never has one) or for 50 coins. A used offer
// hides its buttons; the game goes on once the video reports completion or the coins are paid.
// Each offer pays or shows at most once until its buttons are shown again, so presses stacked
// in one frame spend once.
#include <functional>

namespace vx {
class Store;
}

class ContinueOffer {
 public:
  // Shows or hides the offer's buttons; the offer is open again once they are shown.
  explicit ContinueOffer(std::function<void(bool)> showButtons) : showButtons_(std::move(showButtons)) {}

  void Ad1ShowButtonClick();
  void Ad2ShowButtonClick();
  // Spends the continue's price from the store's coins.
  void PayCoinsButtonClick(vx::Store& store);
  void ShowButtons(bool show);
  bool used() const { return used_; }

  // Continue the game: the continue flags, then the battle's one more life.
  static void ContinueGame();

 private:
  void take();
  std::function<void(bool)> showButtons_;
  bool used_ = false;
};
