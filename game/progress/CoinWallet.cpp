#include "game/progress/CoinWallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/progress/StoreKeys.h"

namespace game {

int CoinWallet::GetCoins() { return std::max(0, keys::read(keys::kCoins)); }

void CoinWallet::AddCoins(int n) {
  const int64_t sum = static_cast<int64_t>(GetCoins()) + n;
  const int64_t fitted = std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max());
  keys::write(keys::kCoins, static_cast<int>(fitted));
  keys::save();
}

bool CoinWallet::Spend(int price) {
  if (GetCoins() < price) return false;
  AddCoins(-price);
  return true;
}

}  // namespace game
