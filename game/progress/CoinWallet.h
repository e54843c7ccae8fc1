#pragma once
// The player's coins in the store ("coins"). Coins are earned by watching rewarded videos in
// the main menu and spent on continuing a lost game. A stored balance below 0 reads as 0, and
// adding never passes the int range, so no negative balance is ever written.
namespace vx {
class Store;
}

namespace game {

class CoinWallet {
 public:
  static constexpr int kVideoReward = 50;
  static constexpr int kContinuePrice = 50;

  static int GetCoins(const vx::Store& store);
  // "coins" += n (clamped into 0 .. int max), saved at once.
  static void AddCoins(vx::Store& store, int n);
  // Takes `price` when the balance holds it; false (nothing changed) otherwise.
  static bool Spend(vx::Store& store, int price);
};

}  // namespace game
