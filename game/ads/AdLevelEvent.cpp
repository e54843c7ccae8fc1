/*
 * Builds a level label from the stored level set and the map loader's static level number, both
 * read at the moment of the call, and logs it under the caller's event name.
 */
#include "game/ads/AdLevelEvent.h"

#include <string>

#include "engine/runtime/Context.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GameParams.h"

namespace game {

void LogAdLevelEvent(vx::Context& context, std::string_view name) {
  const std::string level =
      "set-" + std::to_string(GameParams::GetLevelSet(context.store())) + " lev" + std::to_string(MapLoader::m_siLevel);
  context.analytics().logEvent(vx::sdk::AnalyticsEvent{
      std::string(name),
      {{std::string(vx::sdk::standard::kLevelName), level}, {std::string(vx::sdk::standard::kCharacter), std::string("player1")}}});
}

}  // namespace game
