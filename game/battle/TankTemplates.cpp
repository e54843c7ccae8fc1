/*
 * Registers a named factory with the world for each tank, shell, explosion, effect and tile of the
 * battle and for the field's border. registerTankTemplates resolves the physics layers first,
 * reads the tuning values once, and hands both to the register functions. The factories capture
 * copies of these, so they can run long after registration, and a later change to the values does
 * not reach them. Templates refer to one another by name: a tank names its shell, and a shell
 * names its explosion area and its visual effect.
 */
#include "game/battle/TankTemplates.h"

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Context.h"
#include "game/battle/BattlePhysics.h"
#include "game/battle/Bot.h"
#include "game/battle/BotBullet.h"
#include "game/battle/Bullet.h"
#include "game/battle/BulletExplore.h"
#include "game/battle/BulletExploreBot.h"
#include "game/battle/Player.h"
#include "game/battle/TemplateParts.h"
#include "game/battle/TileMarkers.h"
#include "game/battle/exploreEffect.h"
#include "game/levels/MapLayout.h"

namespace {

using namespace tank_templates;
using namespace template_parts;

constexpr float kCell = game::MapLayout::kTileSize;
constexpr float kTank = game::MapLayout::kTankSize;
constexpr float kMapLeft = game::MapLayout::kFieldLeft;
constexpr float kMapBottom = game::MapLayout::kFieldBottom;
constexpr float kMapSide = game::MapLayout::kFieldSide;
constexpr float kBorderThickness = 1.0f;

struct Layers {
  // Filled by position in loadLayers. All the fields are ints, so a changed order here without the
  // same change there would still compile and put objects on the wrong layers.
  int playerTank, botTank, botArea, brick, rock, water, border, playerShell, botShell,
      playerExplosion, botExplosion;
};

// Applies the battle's physics tuning and the layer table before looking the layers up by name. A
// missing table is logged and start-up goes on.
Layers loadLayers(vx::World& world) {
  auto& physics = world.service<vx::Physics>();
  physics.setTuning(battle_physics::kTuning);
  if (auto data = world.context().assets().json("values/physics_layers")) physics.loadLayers(*data);
  else vx::log::error("values/physics_layers is missing: every layer meets every other");
  return {physics.layer("PlayerTank"), physics.layer("BotTank"), physics.layer("BotArea"),
          physics.layer("Brick"), physics.layer("Rock"), physics.layer("Water"),
          physics.layer("Border"), physics.layer("PlayerShell"), physics.layer("BotShell"),
          physics.layer("PlayerExplosion"), physics.layer("BotExplosion")};
}

// Inclusive and without an upper bound: a player tank upgraded to level 5 still meets the
// condition for level 4 and keeps that look.
vx::AnimCondition atLeast(const char* param, int value) {
  return {param, vx::AnimCondition::Op::GreaterOrEqual, value};
}
vx::AnimCondition equals(const char* param, int value) { return {param, vx::AnimCondition::Op::Equal, value}; }

// The point is a child of the tank, so it turns with it. Local +y is ahead, since the pictures
// face up.
vx::Object* addFirePoint(vx::World& world, vx::Object* tank, float ahead) {
  vx::Object* point = world.create("FirePoint", tank);
  point->setLocalPosition({0, ahead, 0});
  return point;
}

// The collider is not a trigger, so the tank is stopped by what its layer meets, unlike shells and
// explosion areas, which only report contacts.
void addSolidBody(vx::Object* o, vx::Vec2 size) {
  o->add<vx::Body>(vx::BodyDef{.kind = vx::BodyKind::Dynamic});
  o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = size});
}

// --- tanks ---

struct TankShape {
  float firePointAhead;  // clear of the tank's own box by half a shell and a little
};

// Both players are registered from the same values and differ only in name and id. The fallbacks
// here replace the defaults declared in Player: without an entry a step takes 8 frames, not 10,
// and the delay between shots is 0.6 s, not 0.5 s.
void registerPlayer(vx::World& world, const Layers& layers, const vx::Values& v, const char* name, int id,
                    TankShape shape) {
  const float distanceStep = v.number("distanceStep", kCell);
  const int numOfSteps = v.integer("numOfSteps", 8);
  const float fireTimeDelay = v.number("fireTimeDelay", 0.6f);
  const float timeLiveShield = v.number("timeLiveShield", 3.0f);
  // Captures by copy because the locals are gone when the factory runs. For `name` only the
  // pointer is copied, so callers must pass a string that outlives the registration, such as a
  // constant.
  world.registerTemplate(name, [=](vx::World& w) {
    vx::Object* o = w.create(name);
    o->setTag("Player");
    o->setLayer(layers.playerTank);
    addSolidBody(o, {kTank, kTank});
    addSprite(o, "player_l1", {kTank, kTank}, kOrderTank);
    std::vector<vx::AnimState> states;
    // From the most demanding state to the least. A moving tank at level 3 meets the conditions of
    // levels 3, 2 and 1, so the conditions alone do not single out one picture and the order of
    // the list matters. Level 1 has no level condition and serves as the fallback.
    for (int level = 4; level >= 1; --level) {
      const std::string sheet = "player_l" + std::to_string(level);
      const auto cond = level == 1 ? std::vector<vx::AnimCondition>{} : std::vector{atLeast("tankLevel", level)};
      // A copy, so that the isMoving condition does not end up on the standing state as well.
      auto moving = cond;
      moving.push_back(equals("isMoving", 1));
      // Both states use the same sheet: moving runs through two frames, and standing holds one.
      states.push_back(state(sheet + "_moving", sheet, 2, moving));
      states.push_back(state(sheet, sheet, 1, cond));
    }
    o->add<vx::Animator>(std::move(states));
    auto* p = o->add<Player>();
    p->id = id;
    p->distanceStep = distanceStep;
    p->numOfSteps = numOfSteps;
    p->fireTimeDelay = fireTimeDelay;
    p->timeLiveShield = timeLiveShield;
    p->firePoint = addFirePoint(w, o, shape.firePointAhead);
    p->bullet = kPlayerBullet;
    p->reSpawnEffect = kRespawnEffect;
    p->shield = kShield;
    p->DeadEffect = kTankExplosion;
    return o;
  });
}

// `type` must be 1 to 4, because it indexes kBots as type - 1. It also sets the fallback score, so
// type 3 is worth 300 unless the values say otherwise.
void registerBot(vx::World& world, const Layers& layers, const vx::Values& v, int type, TankShape shape) {
  const int live = v.integer("live", 1);
  const int pointForKill = v.integer("pointForKill", 100 * type);
  const float fireTimeDelay = v.number("fireTimeDelay", 1.0f);
  const int numOfSteps = v.integer("numOfSteps", 8);
  const int tankLevel = v.integer("tankLevel", 1);
  // Longer than the tank ahead and behind, so enemies meeting nose to nose or nose to side are
  // inside; narrower at the sides, so enemies in neighbouring lanes pass each other.
  const vx::Vec2 areaSize{v.number("triggerAreaWidth", 0.46f), v.number("triggerAreaLength", 0.56f)};
  const char* name = kBots[type - 1];
  world.registerTemplate(name, [=](vx::World& w) {
    vx::Object* o = w.create(name);
    o->setTag("Bot");
    o->setLayer(layers.botTank);
    addSolidBody(o, {kTank, kTank});
    // A separate child, because the area needs its own layer and a different size from the solid
    // box on the tank itself.
    vx::Object* area = w.create("BotArea", o);  // turns with the tank (sprites face up)
    area->setLayer(layers.botArea);
    area->add<vx::BoxCollider>(vx::BoxColliderDef{.size = areaSize, .trigger = true});

    const std::string sheet = type == 4 ? "enemy4_armour1" : "enemy" + std::to_string(type);
    addSprite(o, sheet, {kTank, kTank}, kOrderTank);
    std::vector<vx::AnimState> states;
    // The item carrier blinks between its red look and its own (Bot drives "flashOn").
    states.push_back(state("special", "enemy" + std::to_string(type) + "_flash", 2,
                           {equals("isSpecial", 1), equals("flashOn", 1)}));
    // Only type 4 changes its look with tankLevel. Levels 4 to 2 have their own states, and level
    // 1 falls through to "plain", whose sheet is enemy4_armour1 for this type.
    if (type == 4)
      for (int level = 4; level >= 2; --level)
        states.push_back(state("armour" + std::to_string(level), "enemy4_armour" + std::to_string(level), 2,
                               {atLeast("tankLevel", level)}));
    // No conditions, so it comes last, as the look for whatever the states above do not cover.
    states.push_back(state("plain", sheet, 2, {}));
    o->add<vx::Animator>(std::move(states));

    auto* b = o->add<Bot>();
    b->botType = type;
    b->live = live;
    b->pointForKill = pointForKill;
    b->fireTimeDelay = fireTimeDelay;
    b->numOfSteps = numOfSteps;
    b->tankLevel = tankLevel;
    b->firePoint = addFirePoint(w, o, shape.firePointAhead);
    b->bullet = kBotBullet;
    b->reSpawnEffect = kRespawnEffect;
    b->DeadEffect = kTankExplosion;
    return o;
  });
}

// --- shells and explosions ---

template <class Shell>
void registerShell(vx::World& world, const char* name, int layer, const char* sprite, vx::Vec2 size, float speed,
                   const char* area, float areaDepth) {
  world.registerTemplate(name, [=](vx::World& w) {
    vx::Object* o = w.create(name);
    o->setLayer(layer);
    o->add<vx::Body>(vx::BodyDef{.kind = vx::BodyKind::Dynamic});
    // A trigger, so a contact arrives in onTriggerEnter and the shell does not push what it
    // touches.
    o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = size, .trigger = true});
    // The picture has a fixed size of its own; changing the shell's width or length in the values
    // alters only the collider.
    addSprite(o, sprite, {0.12f, 0.12f}, kOrderShell);
    auto* s = o->add<Shell>();
    s->speed = speed;
    s->bulletExplore = area;
    // Must equal the depth the area template is registered with: ShellBase::burst moves the area
    // forward by half this number to put its near edge on the face that was hit.
    s->areaDepth = areaDepth;
    s->explore_bullet_effect = kShellExplosion;
    return o;
  });
}

// `Area` is the behaviour that reacts to contacts. In `size`, x lies across the flight and y along
// it, since burst creates the area turned to the shell's direction.
template <class Area>
void registerExplosionArea(vx::World& world, const char* name, int layer, vx::Vec2 size) {
  world.registerTemplate(name, [=](vx::World& w) {
    vx::Object* o = w.create(name);
    o->setLayer(layer);
    // A body, so that the area meets the static tiles.
    o->add<vx::Body>(vx::BodyDef{.kind = vx::BodyKind::Dynamic});
    o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = size, .trigger = true});
    o->add<Area>();
    return o;
  });
}

// A picture that plays `sheet` and removes itself after timeLive plays.
void registerEffect(vx::World& world, const char* name, const char* sheet, int frames, float fps, vx::Vec2 size,
                    bool loop, float timeLive) {
  world.registerTemplate(name, [=](vx::World& w) {
    vx::Object* o = w.create(name);
    addSprite(o, sheet, size, kOrderEffect);
    // Filled in by hand because, unlike the tanks' states, an effect sets its own frame rate and
    // whether it loops.
    vx::AnimState s;
    s.name = "play";
    s.sprite = sheet;
    s.frameCount = frames;
    s.fps = fps;
    s.loop = loop;
    o->add<vx::Animator>(std::vector<vx::AnimState>{s});
    o->add<exploreEffect>()->timeLive = timeLive;
    return o;
  });
}

// --- tiles and border ---

// `frames` > 1: the tile's picture loops through them at `fps` (every tile of a level in step,
// since they are all made at once).
template <class Marker>
void registerTile(vx::World& world, const char* name, const char* tag, int layer, const char* sprite, int order,
                  bool solid, int frames = 1, float fps = 1) {
  world.registerTemplate(name, [=](vx::World& w) {
    vx::Object* o = w.create(name);
    if (tag) o->setTag(tag);
    // For a tile that is not solid the `layer` argument goes unused, which is why the forest can
    // pass 0.
    if (solid) {
      o->setLayer(layer);
      o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = vx::Vec2{kCell, kCell}});
    }
    addSprite(o, sprite, {kCell, kCell}, order);
    if (frames > 1) {
      // The frame rate is set after state() has built the rest, since that call takes no rate.
      vx::AnimState flow = state("flow", sprite, frames, {});
      flow.fps = fps;
      o->add<vx::Animator>(std::vector<vx::AnimState>{flow});
    }
    o->add<Marker>();
    return o;
  });
}

// Four walls stand just outside the square field, with their inner faces on its edges. With a
// thickness of 1, the bottom wall's centre is 0.5 below the field, so its top touches the edge.
// The side walls are longer by one thickness at each end, which closes the corners.
void registerBorder(vx::World& world, int layer) {
  world.registerTemplate(kMapBorder, [=](vx::World& w) {
    vx::Object* o = w.create(kMapBorder);
    const float t = kBorderThickness;
    const float cx = kMapLeft + kMapSide / 2;
    const float cy = kMapBottom + kMapSide / 2;
    struct Wall {
      const char* name;
      vx::Vec2 centre, size;
    };
    const Wall walls[4] = {
        {"Left", {kMapLeft - t / 2, cy}, {t, kMapSide + 2 * t}},
        {"Right", {kMapLeft + kMapSide + t / 2, cy}, {t, kMapSide + 2 * t}},
        {"Bottom", {cx, kMapBottom - t / 2}, {kMapSide, t}},
        {"Top", {cx, kMapBottom + kMapSide + t / 2}, {kMapSide, t}},
    };
    for (const Wall& wall : walls) {
      vx::Object* side = w.create(wall.name, o);
      side->setLayer(layer);
      // Relative to the border object, so the walls match the field's coordinates only while that
      // object stands at the origin without rotation.
      side->setLocalPosition({wall.centre.x, wall.centre.y, 0});
      side->add<vx::BoxCollider>(vx::BoxColliderDef{.size = wall.size});
    }
    // The ground inside the border, under everything, so the field's edge shows against the
    // camera's margins.
    vx::Object* field = w.create("Field", o);
    field->setLocalPosition({cx, cy, 0});
    auto* ground = field->add<vx::Sprite>("field");
    ground->setSize({kMapSide, kMapSide});
    ground->setSortingOrder(kOrderGround - 10);
    return o;
  });
}

}  // namespace

// Must run before anything in this world is instantiated by one of these names.
void registerTankTemplates(vx::World& world) {
  const Layers layers = loadLayers(world);
  const vx::Values values = world.context().assets().values("values/tanks");

  const vx::Values shell = values.child("shell");
  const vx::Vec2 shellSize{shell.number("width", 0.08f), shell.number("length", 0.10f)};
  // Shells start clear of their own tank, so they do not burst on it.
  const TankShape shape{kTank / 2 + shellSize.y / 2 + 0.01f};

  registerPlayer(world, layers, values.child("player"), kPlayer1, 0, shape);
  registerPlayer(world, layers, values.child("player"), kPlayer2, 1, shape);
  // The same range that map_access::botId returns for the characters of a tank sequence.
  for (int type = 1; type <= 4; ++type) registerBot(world, layers, values.child(kBots[type - 1]), type, shape);

  // The area reaches this far into what a shell hits: less than a tile, so one row at a time.
  const vx::Values area = values.child("explosion_area");
  // The depth goes both to the shells and to the area templates below, which keeps the two in
  // agreement.
  const vx::Vec2 areaSize{area.number("width", 0.40f), area.number("depth", 0.14f)};
  registerShell<Bullet>(world, kPlayerBullet, layers.playerShell, "shell_player", shellSize,
                        values.child("player_bullet").number("speed", 7.5f), kBulletExplore, areaSize.y);
  // The enemy shell's speed is fixed here at 6, while the player's is read from the values with
  // 7.5 as its fallback.
  registerShell<BotBullet>(world, kBotBullet, layers.botShell, "shell_enemy", shellSize, 6.0f, kBulletExploreBot,
                           areaSize.y);

  registerExplosionArea<BulletExplore>(world, kBulletExplore, layers.playerExplosion, areaSize);
  registerExplosionArea<BulletExploreBot>(world, kBulletExploreBot, layers.botExplosion, areaSize);

  // One play lasts 3 / 15 = 0.2 s, and timeLive counts plays, not seconds.
  registerEffect(world, kShellExplosion, "impact", 3, 15, {kCell, kCell}, false,
                 values.child("shell_explosion").number("timeLive", 1.0f));
  // Twice the tank's size in each direction; one play takes 5 / 12, about 0.42 s.
  registerEffect(world, kTankExplosion, "explosion", 5, 12, {2 * kTank, 2 * kTank}, false,
                 values.child("tank_explosion").number("timeLive", 1.0f));
  // Loops for as long as a tank takes to appear (1.5 s = 4.5 plays of 4 frames at 12 fps).
  registerEffect(world, kRespawnEffect, "spawn", 4, 12, {kTank, kTank}, true,
                 values.child("respawn_effect").number("timeLive", 4.5f));

  registerTile<Brick>(world, kBrick, "Brick", layers.brick, "brick", kOrderGround, true);
  registerTile<Rock>(world, kRock, "Rock", layers.rock, "rock", kOrderGround, true);
  // Solid but untagged, with three frames at 3 fps, so the water's picture repeats once a second.
  registerTile<Sea>(world, kWater, nullptr, layers.water, "water", kOrderGround, true, 3, 3);
  // Forest has no collider: tanks and shells pass, and it is drawn over them.
  registerTile<Forest>(world, kForest, nullptr, 0, "forest", kOrderForest, false);
  registerBorder(world, layers.border);
}
