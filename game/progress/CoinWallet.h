#pragma once
// The player's coins in the store ("coins"). Coins are earned by watching rewarded videos in
// the main menu and spent on continuing a lost game. A stored balance below 0 reads as 0, and
// adding never passes the int range, so no negative balance is ever written.
namespace game {

class CoinWallet {
 public:
  static constexpr int kVideoReward = 50;
  static constexpr int kContinuePrice = 50;

  static int GetCoins();
  // "coins" += n (clamped into 0 .. int max), saved at once.
  static void AddCoins(int n);
  // Takes `price` when the balance holds it; false (nothing changed) otherwise.
  static bool Spend(int price);
};

}  // namespace game
