/*
 * Works on the stored balance directly, with no copy in memory, so spending is a check followed by
 * adding a negative amount.
 */
#include "game/progress/CoinWallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/progress/StoreKeys.h"

namespace game {

int CoinWallet::GetCoins(const vx::Store& store) { return std::max(0, keys::read(store, keys::kCoins)); }

void CoinWallet::AddCoins(vx::Store& store, int n) {
  // The sum is taken in 64 bits, since int max plus 50 would overflow an int before the clamp
  // could act.
  const int64_t sum = static_cast<int64_t>(GetCoins(store)) + n;
  const int64_t fitted = std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max());
  keys::write(store, keys::kCoins, static_cast<int>(fitted));
  keys::save(store);
}

bool CoinWallet::Spend(vx::Store& store, int price) {
  if (GetCoins(store) < price) return false;
  AddCoins(store, -price);
  return true;
}

}  // namespace game
