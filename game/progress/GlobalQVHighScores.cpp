// The high scores of GlobalQV: kept per level set and player count, and a new one posted to the
// leaderboard. Apart from the rest of GlobalQV so that the file readers built without the game
// services (the fuzz targets) do not pull them in.
#include "game/progress/GlobalQV.h"

#include "engine/runtime/Context.h"
#include "game/progress/GameParams.h"
#include "game/progress/StoreKeys.h"
#include "game/services/GPGDemo.h"

namespace game {

namespace {

// The key of the current level set.
keys::IntKey highScoreKey(const vx::Store& store, bool twoPlayer) {
  return keys::hiscore(twoPlayer, GameParams::GetLevelSet(store));
}

}  // namespace

int GlobalQV::GetHighScore(const vx::Store& store, bool bTwoPlayer) {
  return keys::read(store, highScoreKey(store, bTwoPlayer));
}

bool GlobalQV::IsHighScore(const vx::Store& store, int ii) { return GetHighScore(store, m_sb2p) < ii; }

bool GlobalQV::SetHighScore(vx::Context& context, int ii) {
  vx::Store& store = context.store();
  if (!IsHighScore(store, ii)) return false;
  keys::write(store, highScoreKey(store, m_sb2p), ii);
  keys::save(store);
  GPGDemo::OnAddScoreToLeaderBorad(context, ii, false);
  return true;
}

void GlobalQV::InitHighScore(vx::Store& store) {
  for (bool twoPlayer : {false, true}) {
    const keys::IntKey key = highScoreKey(store, twoPlayer);
    if (!m_sbResetHighScore && keys::has(store, key)) continue;
    keys::write(store, key, key.def);
    keys::save(store);
  }
  m_sbResetHighScore = false;
}

}  // namespace game
