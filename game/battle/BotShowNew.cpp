/*
 * Fills the panel with a grid of enemy icons and hides them one at a time. nsExtra measures the
 * panel on screen, picks a template and stores each icon by its index, which InvisibaleAIcon later
 * uses to count back from the end.
 */
#include "game/battle/BotShowNew.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/battle/GameManager.h"

int BotShowNew::m_siBotType = 1;

void BotShowNew::onStart() { gameManager = world().findComponent<GameManager>(); }

const std::string& BotShowNew::iconTemplate() {
  // The fallback changes the shared type, so later calls use botIcon too.
  if (m_siBotType == 1 && (botImage.empty() || !world().hasTemplate(botImage))) m_siBotType = 0;
  if (m_siBotType == 1) return botImage;
  if (m_siBotType == 2) return botImage2;
  return botIcon;
}

void BotShowNew::showBotsIcon(int numOfBot) { nsExtra(numOfBot); }

void BotShowNew::nsExtra(int numBots) {
  auto* layout = get<vx::RectLayout>();
  if (!layout) {
    vx::log::warn("enemy panel '", object().name(), "' has no rectangle; no icons");
    return;
  }
  // Screen corners: top-left, top-right, bottom-right, bottom-left.
  const auto c = layout->corners();
  const vx::Vec2 T = c[0], R = c[1], B = c[3];
  const int columns = numOfColum > 0 ? numOfColum : 1;
  // Dividing by columns + 1 leaves a margin on both sides: a panel 100 wide with 4 columns puts
  // icons at 20, 40, 60 and 80. Icon 5 (column 1, row 1) lands 40 across and 40 down.
  vx::Vec2 S = (R - T) * (1.0f / static_cast<float>(columns + 1));
  S.y = 0;
  const vx::Vec2 down = B - T;
  const float downLength = down.length();
  // Rows are as far apart as columns.
  const vx::Vec2 V = downLength > 0 ? down * (S.length() / downLength) : vx::Vec2{};

  const int n = numBots > 0 ? numBots : 0;
  bots.assign(static_cast<size_t>(n), {});
  botsImage.assign(static_cast<size_t>(n), {});
  const std::string& icon = iconTemplate();
  for (int i = 0; i < n; ++i) {
    const auto column = static_cast<float>(i % columns);
    const auto row = static_cast<float>(i / columns);
    const vx::Vec2 at = T + (S + V) + S * column + V * row;
    vx::Object* made = world().instantiate(icon, {}, object().rotation());
    if (!made) continue;
    made->setParent(&object(), false);
    if (auto* r = made->get<vx::RectLayout>()) {
      r->setAnchor({0, 0});
      r->setScreenPosition(at);
    }
    made->setActive(true);
    bots[static_cast<size_t>(i)] = made;
  }
}

void BotShowNew::InvisibaleAIcon(int index) {
  const int L = static_cast<int>(bots.size());
  // With 20 icons, index 1 hides slot 19 and index 20 slot 0; index 0 gives 20 and is ignored.
  const int k = L - index;
  if (k < 0 || k >= L) return;
  if (auto* icon = bots[static_cast<size_t>(k)].get()) icon->setLocalScale({0, 0, 0});
}
