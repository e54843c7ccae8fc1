#include "game/battle/Bullet.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/battle/Facing.h"
#include "game/battle/Player.h"

int Bullet::m_siPlayerId_LastFire = -1;

void Bullet::onStart() {
  world().eachComponent<Player>([this](Player* p) {
    if (p->id == 0) player = p;
    else if (p->id == 1) player2 = p;
  });
  // Read now, not when fired: two tanks firing in one frame send both shells the last one's way.
  Player* firer = (player2 && m_siPlayerId_LastFire == player2->id) ? player2.get() : player.get();
  if (firer) {
    const vx::Vec2 v = facing::unitOf(firer->direction) * speed;
    setVelocity(v.x, v.y);
  } else {
    vx::log::warn("a player shell found no player tank; it stays where it is");
  }
  startLifetime();
}
