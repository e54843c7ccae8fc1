#pragma once
// Brief shakes of the players' pads for what a player should feel: their tank hit, the base
// falling. Only while the stored setting "rumble" is on; a pad without motors is passed over.
// Player 1 without a pad of its own plays with any pad, so all of them shake for it.
namespace vx {
class World;
}

namespace pad_rumble {

inline constexpr float kHitStrength = 0.6f;
inline constexpr int kHitMs = 250;
inline constexpr float kBaseStrength = 1.0f;
inline constexpr int kBaseMs = 600;

// The pad (or pads) of the player whose tank (id 0 or 1) was hit.
void tankHit(vx::World& world, int playerId);
// Every connected pad: the base is everyone's.
void baseFell(vx::World& world);

}  // namespace pad_rumble
