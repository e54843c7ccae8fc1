#include "game/scenes/RandomPilot.h"

#include "engine/input/Input.h"

namespace {
constexpr vx::Key kArrows[4] = {vx::Key::Up, vx::Key::Down, vx::Key::Left, vx::Key::Right};
constexpr vx::Key kWasd[4] = {vx::Key::W, vx::Key::S, vx::Key::A, vx::Key::D};
// Its own stream, apart from the battle's source seeded with the same number.
constexpr uint64_t kStream = 0x9e3779b97f4a7c15ull;
}  // namespace

RandomPilot::RandomPilot(uint64_t seed, int players)
    : random_(seed ^ kStream), hands_{{kArrows, vx::Key::L}, {kWasd, vx::Key::G}}, players_(players == 2 ? 2 : 1) {}

void RandomPilot::feed(vx::Input& input, int64_t frame) {
  for (int i = 0; i < players_; ++i) play(hands_[i], input, frame);
}

void RandomPilot::play(Hand& hand, vx::Input& input, int64_t frame) {
  if (frame >= hand.moveUntil) {
    if (hand.held >= 0) input.queue(vx::InputEvent::keyUp(hand.directions[hand.held]));
    // One draw in five stands still.
    const int pick = random_.range(0, 4);
    hand.held = pick < 4 ? pick : -1;
    if (hand.held >= 0) input.queue(vx::InputEvent::keyDown(hand.directions[hand.held]));
    hand.moveUntil = frame + random_.range(8, 45);
  }
  if (frame >= hand.fireUntil) {
    const bool fire = random_.range(0, 3) != 0;
    if (fire != hand.firing) input.queue(fire ? vx::InputEvent::keyDown(hand.fire) : vx::InputEvent::keyUp(hand.fire));
    hand.firing = fire;
    hand.fireUntil = frame + random_.range(10, 60);
  }
}
