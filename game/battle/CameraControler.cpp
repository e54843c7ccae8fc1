/*
 * Looks up both players by id and the map once; one not found leaves its reference empty.
 */
#include "game/battle/CameraControler.h"

#include "engine/core/World.h"
#include "game/levels/MapGame.h"
#include "game/battle/Player.h"

void CameraControler::onStart() {
  for (auto* p : world().findComponents<Player>(true)) {
    if (p->id == 0) player = p;
    else if (p->id == 1) player2 = p;
  }
  map = world().findComponent<game::MapGame>();
}
