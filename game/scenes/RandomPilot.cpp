#include "game/scenes/RandomPilot.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/battle/Facing.h"
#include "game/battle/MainHouse.h"
#include "game/battle/Player.h"
#include "game/levels/MapLayout.h"

namespace {
constexpr vx::Key kArrows[4] = {vx::Key::Up, vx::Key::Down, vx::Key::Left, vx::Key::Right};
constexpr vx::Key kWasd[4] = {vx::Key::W, vx::Key::S, vx::Key::A, vx::Key::D};
// Its own stream, apart from the battle's source seeded with the same number.
constexpr uint64_t kStream = 0x9e3779b97f4a7c15ull;
// Half the base and half an explosion area: a shell bursting on the wall that near still reaches it.
constexpr float kBaseHalf = game::MapLayout::kTankSize / 2 + 0.20f + 0.02f;
}  // namespace

RandomPilot::RandomPilot(vx::World& world, uint64_t seed, int players)
    : world_(world),
      random_(seed ^ kStream),
      hands_{{kArrows, vx::Key::L}, {kWasd, vx::Key::G}},
      players_(players == 2 ? 2 : 1) {}

void RandomPilot::feed(vx::Input& input, int64_t frame) {
  for (int i = 0; i < players_; ++i) play(hands_[i], i, input, frame);
}

bool RandomPilot::aimsAtBase(int id) const {
  if (!base_ || !tanks_[id]) {
    base_ = world_.findComponent<MainHouse>();
    for (auto* p : world_.findComponents<Player>(true))
      if (p->id == 0 || p->id == 1) tanks_[p->id] = p;
  }
  const MainHouse* base = base_.get();
  const Player* tank = tanks_[id].get();
  if (!base || !tank) return false;
  const vx::Vec2 rel = base->object().position().xy() - tank->object().position().xy();
  const vx::Vec2 d = facing::unitOf(tank->direction);
  // Ahead of the tank and within the base's width across the line of fire.
  const float along = rel.x * d.x + rel.y * d.y;
  const float across = std::fabs(rel.x * d.y - rel.y * d.x);
  return along > 0 && across < kBaseHalf;
}

void RandomPilot::play(Hand& hand, int id, vx::Input& input, int64_t frame) {
  if (frame >= hand.moveUntil) {
    if (hand.held >= 0) input.queue(vx::InputEvent::keyUp(hand.directions[hand.held]));
    // One draw in five stands still.
    const int pick = random_.range(0, 4);
    hand.held = pick < 4 ? pick : -1;
    if (hand.held >= 0) input.queue(vx::InputEvent::keyDown(hand.directions[hand.held]));
    hand.moveUntil = frame + random_.range(8, 45);
  }
  bool fire = hand.firing;
  if (frame >= hand.fireUntil) {
    fire = random_.range(0, 3) != 0;
    hand.fireUntil = frame + random_.range(10, 60);
  }
  if (aimsAtBase(id)) fire = false;
  if (fire != hand.firing) input.queue(fire ? vx::InputEvent::keyDown(hand.fire) : vx::InputEvent::keyUp(hand.fire));
  hand.firing = fire;
}
