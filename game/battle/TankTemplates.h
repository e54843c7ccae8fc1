#pragma once
// The templates of the battle's tanks, shells, explosions, tiles and map border. Their numbers
// come from assets/values/tanks.json; a missing file or key keeps the defaults given there.
namespace vx {
class World;
}

namespace tank_templates {

// Player tanks; a scene places them and sets nothing else.
inline constexpr const char* kPlayer1 = "Player1";
inline constexpr const char* kPlayer2 = "Player2";
// Enemy types 1 ... 4, in the battle controller's bot_1 ... bot_4.
inline constexpr const char* kBots[4] = {"bot_1", "bot_2", "bot_3", "bot_4"};
inline constexpr const char* kPlayerBullet = "PlayerBullet";
inline constexpr const char* kBotBullet = "BotBullet";
inline constexpr const char* kBulletExplore = "BulletExplore";
inline constexpr const char* kBulletExploreBot = "BulletExploreBot";
inline constexpr const char* kShellExplosion = "ShellExplosion";  // visual, where a shell stopped
inline constexpr const char* kTankExplosion = "TankExplosion";    // visual, where a tank died
inline constexpr const char* kRespawnEffect = "RespawnEffect";    // a tank appearing
// The player tank's shield template, registered with the items and shield.
inline constexpr const char* kShield = "Shield";
// Map tiles, by the names the level loader uses.
inline constexpr const char* kBrick = "Brick1";
inline constexpr const char* kRock = "Rock1";
inline constexpr const char* kForest = "Forest1";
inline constexpr const char* kWater = "Water1";
// Four static walls around the 26 x 26 cell battlefield.
inline constexpr const char* kMapBorder = "MapBorder";

}  // namespace tank_templates

void registerTankTemplates(vx::World& world);
