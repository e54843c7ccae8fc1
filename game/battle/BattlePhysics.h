#pragma once
// The few physics calls the battle makes, in one place: tanks are placed by setting their
// position (the engine sweeps it), shells fly by velocity, parking and respawns teleport.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTuning.h"

namespace vx {
class Collider;
class Object;
}  // namespace vx

namespace battle_physics {

// The battle's physics numbers, at its scale (tiles 0.24, tanks 0.48): boxes a thousandth of a
// unit apart touch, and a tank slightly off the grid is slipped past a corner by up to a
// quarter tile and a little, so it still drives into a gap its size.
inline constexpr vx::PhysicsTuning kTuning{.skin = 0.001f, .cornerSlip = 0.07f};

// Layer names of assets/values/physics_layers.json that the battle's code refers to.
inline constexpr std::string_view kBotShellLayer = "BotShell";
inline constexpr std::string_view kPlayerShellLayer = "PlayerShell";

// Straight there, through anything in the way (no sweep).
void teleport(vx::Object& object, vx::Vec2 position);
// The velocity of the object's body; nothing without one.
void setVelocity(vx::Object& object, vx::Vec2 velocity);
vx::Vec2 velocityOf(const vx::Object& object);
// Bodies never turn in this engine: kept so the tanks say what they rely on.
void freezeRotation(vx::Object& object);
// The object a collider belongs to.
vx::Object& objectOf(vx::Collider& collider);
// The first solid thing an enemy shell would hit on the ray (forest and water do not hide a
// target), or nullptr. The viewer's own colliders contain the origin and are not seen.
vx::Object* firstInSight(vx::Object& viewer, vx::Vec2 origin, vx::Vec2 direction, float range);

// Where a shell meets what stops it: the face of that thing toward the shell, on the shell's
// centre line.
struct Impact {
  vx::Vec2 point;
  vx::Object* object = nullptr;
};
// The first solid of a layer the shell meets that the shell's box reaches moving `travel` world
// units along `direction` (a facing's unit vector); one it already overlaps is reached at once.
// Nothing when the way is clear. Things behind the shell's back (its own tank) are not seen.
std::optional<Impact> firstOnPath(vx::Object& shell, vx::Vec2 direction, float travel);
// The first shell of a layer this one meets that flies at it head on and meets it within this
// step, the two closing by both their travels: where their noses meet. Shells are triggers the
// look ahead above does not see, and two closing by more than their lengths in one step would
// otherwise jump past each other. `otherFace` is the same place on the other shell's centre line.
struct ShellMeeting {
  Impact at;
  vx::Vec2 otherFace;
};
std::optional<ShellMeeting> firstShellMet(vx::Object& shell, vx::Vec2 direction, float travel);
// Where a shell moving along `direction` met `other`, which it touches: the face of `other`
// toward it, but never behind the shell's own back.
vx::Vec2 impactWith(vx::Object& shell, const vx::Collider& other, vx::Vec2 direction);

}  // namespace battle_physics
