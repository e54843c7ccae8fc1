#pragma once
// Marker components of the map's tile kinds. They have no behaviour: explosions act on the tags
// "Brick" and "Rock", and what passes forest and water is the physics layers' business.
#include "engine/core/Component.h"

class Brick : public vx::Component {};
class Rock : public vx::Component {};
class Forest : public vx::Component {};
class Sea : public vx::Component {};
