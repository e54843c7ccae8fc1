/*
 * Registers the recipes from which the world builds items, shields, the base and its wall, labels,
 * enemy icons and the sound manager. registerBattleTemplates() reads the values and layer ids once
 * and hands them to the helpers, whose lambdas keep copies and run later, when an object is made
 * from a template. Objects that need others, such as the base and its wall, are given template
 * names and not objects. A change to the values after registration therefore does not reach these
 * templates.
 */
#include "game/battle/BattleTemplates.h"

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Context.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectLayout.h"
#include "game/battle/Itiem.h"
#include "game/battle/MainHouse.h"
#include "game/battle/MainHouseWall.h"
#include "game/battle/Shield.h"
#include "game/battle/SoundManager.h"
#include "game/battle/TankTemplates.h"
#include "game/battle/TemplateParts.h"
#include "game/levels/MapLayout.h"
#include "game/screens/GameOverLable.h"

namespace {

using namespace battle_templates;
using namespace template_parts;

// The second argument of each lookup is the value used when the key is absent from the data.
void registerItem(vx::World& world, const vx::Values& v, int layer) {
  const float rangeX = v.number("range_x", 2.0f);
  const float rangeY = v.number("range_y", 2.0f);
  const float timeLive = v.number("timeLive", 35.0f);
  const float size = v.number("size", 0.44f);
  // Captured by value because the lambda outlives this call; references to these locals would
  // dangle by the time an item is made.
  world.registerTemplate(kItem, [=](vx::World& w) {
    vx::Object* o = w.create(kItem);
    o->setLayer(layer);
    o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = vx::Vec2{size, size}, .trigger = true});
    addSprite(o, "item_upgrade", {size, size}, kOrderItem);
    // The order is the item code less one and agrees with ItemSight::kind, so a picture cannot be
    // moved without changing what the autopilot takes it for.
    static const char* const pictures[6] = {"item_upgrade", "item_shield", "item_life",
                                            "item_wall",    "item_bomb",   "item_clock"};
    std::vector<vx::AnimState> states;
    // One state per code, chosen when itiemCode equals it: code 4 shows pictures[3], "item_wall".
    for (int code = 1; code <= 6; ++code)
      states.push_back(
          state(pictures[code - 1], pictures[code - 1], 1, {{"itiemCode", vx::AnimCondition::Op::Equal, code}}));
    o->add<vx::Animator>(std::move(states));
    auto* item = o->add<Itiem>();
    item->range_x = rangeX;
    item->range_y = rangeY;
    item->timeLive = timeLive;
    return o;
  });
}

// The shield gets neither a collider nor a layer here; it is a picture with an animator and its
// component. Its default size of 0.64 is larger than a tank's 0.48, so it shows around the tank.
void registerShield(vx::World& world, const vx::Values& v) {
  const float size = v.number("size", 0.64f);
  world.registerTemplate(tank_templates::kShield, [=](vx::World& w) {
    vx::Object* o = w.create(tank_templates::kShield);
    addSprite(o, "shield", {size, size}, kOrderShield);
    vx::AnimState shimmer;
    shimmer.name = "on";
    shimmer.sprite = "shield";
    o->add<vx::Animator>(std::vector<vx::AnimState>{shimmer});
    o->add<Shield>();
    return o;
  });
}

void registerBase(vx::World& world, const vx::Values& v, int layer) {
  // The default is a tank's size, two cells each way. BattleView marks four cells as base whatever
  // is set here, so another size would make the collider and the autopilot's map disagree.
  const float size = v.number("size", game::MapLayout::kTankSize);
  world.registerTemplate(kMainHouse, [=](vx::World& w) {
    vx::Object* o = w.create(kMainHouse);
    o->setTag("MainHouse");
    // BattleView finds the base by this layer together with the MainHouse component; without
    // either it reports no base.
    o->setLayer(layer);
    o->add<vx::BoxCollider>(vx::BoxColliderDef{.size = vx::Vec2{size, size}});
    addSprite(o, "base", {size, size}, kOrderGround);
    // "destroyed" asks for isShooted to be 1, while "standing" has no condition of its own.
    o->add<vx::Animator>(std::vector<vx::AnimState>{
        state("destroyed", "base_destroyed", 1, {{"isShooted", vx::AnimCondition::Op::Equal, 1}}),
        state("standing", "base", 1, {})});
    auto* base = o->add<MainHouse>();
    base->wall = kMainHouseWall;
    base->explore_effect = tank_templates::kTankExplosion;
    return o;
  });
  // The wall object has no sprite or collider of its own. It carries the names of the brick and
  // rock templates, which are the tiles themselves.
  world.registerTemplate(kMainHouseWall, [](vx::World& w) {
    vx::Object* o = w.create(kMainHouseWall);
    auto* wall = o->add<MainHouseWall>();
    wall->brick = tank_templates::kBrick;
    wall->rock = tank_templates::kRock;
    return o;
  });
}

void registerLabels(vx::World& world, const vx::Values& score, const vx::Values& over) {
  const float fontSize = score.number("fontSize", 20);
  const vx::Vec2 size{score.number("width", 80), score.number("height", 28)};
  world.registerTemplate(kScoreLabel, [=](vx::World& w) {
    // Starts with an empty text, so whatever creates the label has to fill it in.
    vx::Object* o = w.create(kScoreLabel);
    o->add<vx::RectLayout>(size, vx::Vec2{}, vx::Vec2{0, 0});
    auto* label = o->add<vx::Label>("", fontSize);
    label->setAlign(vx::TextAlign::Center);
    return o;
  });
  const std::string text = over.string("text", "GAME\nOVER");
  const float speed = over.number("speed", 2);
  const float overFont = over.number("fontSize", 30);
  world.registerTemplate(kGameOverLabel, [=](vx::World& w) {
    vx::Object* o = w.create(kGameOverLabel);
    // This box is fixed while text and font size come from the values, so longer or larger text
    // has to be checked against 160 by 80.
    o->add<vx::RectLayout>(vx::Vec2{160, 80}, vx::Vec2{}, vx::Vec2{0, 0});
    auto* label = o->add<vx::Label>(text, overFont);
    label->setAlign(vx::TextAlign::Center);
    label->setColor({0.9f, 0.1f, 0.1f, 1});
    o->add<GameOverLable>()->speed = speed;
    return o;
  });
  // Takes nothing from the values, hence the empty capture and the fixed size of 16 by 16.
  world.registerTemplate(kBotIcon, [](vx::World& w) {
    vx::Object* o = w.create(kBotIcon);
    o->add<vx::RectLayout>(vx::Vec2{16, 16});
    o->add<vx::Image>("icon_enemy");
    return o;
  });
}

void registerSoundManager(vx::World& world, const vx::Values& v) {
  // Pairs a key in the values with the SoundManager field it fills, so a further sound needs one
  // more row and no other code here.
  struct Slot {
    const char* key;
    std::string SoundManager::*field;
  };
  // The keys are spelled as in the data, and some start with a capital letter.
  static const Slot slots[] = {
      {"shootSound", &SoundManager::shootSound},
      {"deadSound", &SoundManager::deadSound},
      {"getShootedSound", &SoundManager::getShootedSound},
      {"gameBeginSound", &SoundManager::gameBeginSound},
      {"movingSound", &SoundManager::movingSound},
      {"countingSound", &SoundManager::countingSound},
      {"mainHouseSound", &SoundManager::mainHouseSound},
      {"itiemShowSound", &SoundManager::itiemShowSound},
      {"objectShootedSound", &SoundManager::objectShootedSound},
      {"getItiemSound", &SoundManager::getItiemSound},
      {"GameCompleteSound", &SoundManager::GameCompleteSound},
      {"GameOverSound", &SoundManager::GameOverSound},
      {"HighScoreSound", &SoundManager::HighScoreSound},
      {"LevelDoneSound", &SoundManager::LevelDoneSound},
  };
  // The clip names are looked up now and kept by the lambda, which then needs neither v nor the
  // table. A key that is absent gives an empty name.
  std::vector<std::pair<std::string SoundManager::*, std::string>> clips;
  for (const Slot& s : slots) clips.emplace_back(s.field, v.string(s.key, ""));
  world.registerTemplate(kSoundManager, [clips](vx::World& w) {
    vx::Object* o = w.create(kSoundManager);
    o->add<vx::AudioSource>();
    auto* sounds = o->add<SoundManager>();
    // Writes through the member pointer, which sets on this object the field named in the table
    // row.
    for (const auto& [field, clip] : clips) sounds->*field = clip;
    return o;
  });
}

}  // namespace

// Must run before anything is created from these templates, and after the physics layers are
// known: the ids for "Item" and "Base" are fixed here as plain numbers, and BattleView looks up
// the same names.
void registerBattleTemplates(vx::World& world) {
  const vx::Values values = world.context().assets().values(kValues);
  auto& physics = world.service<vx::Physics>();
  registerItem(world, values.child("item"), physics.layer("Item"));
  registerShield(world, values.child("shield"));
  registerBase(world, values.child("base"), physics.layer("Base"));
  registerLabels(world, values.child("score_label"), values.child("game_over_label"));
  registerSoundManager(world, values.child("sounds"));
}
