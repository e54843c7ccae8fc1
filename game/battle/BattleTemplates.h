#pragma once
// The templates of the item, shield, base and its wall, the score and game-over labels, the
// enemy icon and the sound player. Their numbers come from assets/values/battle.json; a missing
// file or key keeps the defaults written here.
namespace vx {
class World;
}

namespace battle_templates {

inline constexpr const char* kItem = "Itiem";
inline constexpr const char* kMainHouse = "MainHouse";
inline constexpr const char* kMainHouseWall = "MainHouseWall";
inline constexpr const char* kScoreLabel = "ScoreLabel";
inline constexpr const char* kGameOverLabel = "GameOverLabel";
inline constexpr const char* kBotIcon = "BotIcon";
inline constexpr const char* kSoundManager = "SoundManager";
inline constexpr const char* kValues = "values/battle";

}  // namespace battle_templates

// Needs the tank templates' physics layers (registerTankTemplates) first.
void registerBattleTemplates(vx::World& world);
