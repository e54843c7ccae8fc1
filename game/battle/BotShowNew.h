#pragma once
// The panel of small enemy icons, one per enemy tank of the level, emptied as enemies fall.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
namespace vx {
class Image;
class Object;
}  // namespace vx

class BotShowNew : public vx::Behaviour {
 public:
  // Which icon template the panel uses: 1 botImage, 2 botImage2, 0 botIcon.
  static int m_siBotType;

  vx::Ref<GameManager> gameManager;
  std::string botIcon;  // icon templates
  std::string botImage;
  std::string botImage2;
  int numOfColum = 4;
  std::vector<vx::Ref<vx::Object>> bots;       // one per enemy, in layout order
  std::vector<vx::Ref<vx::Image>> botsImage;   // allocated alongside; not filled
  float scaleFactor = 1;

  // Lays out numBots icons in rows of numOfColum from the panel's top-left.
  void nsExtra(int numBots);
  void showBotsIcon(int numOfBot);
  // Hides icon L - index (L icons): the first destroyed enemy hides the last icon.
  void InvisibaleAIcon(int index);

  void onStart() override;

 private:
  const std::string& iconTemplate();
};
