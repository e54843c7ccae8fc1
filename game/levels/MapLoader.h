#pragma once
// Builds a level's tiles when its object is created: from the level file of m_siLevel in the
// file-based level sets, or from a map resource in the level set 0 scenes. Also routes a level
// number to its scene and publishes the level's tank sequence to the battle.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/levels/LevelLayout.h"
#include "game/levels/MapLayout.h"

namespace vx {
class Assets;
class Object;
class World;
}  // namespace vx

namespace game {

class MapLoader : public vx::Behaviour {
 public:
  // Tile templates (scene values); only the "1" ones are used.
  std::string Forest1 = "Forest1";
  std::string Forest4;
  std::string Rock1 = "Rock1";
  std::string Rock4;
  std::string Brick1 = "Brick1";
  std::string Brick4;
  std::string Water1 = "Water1";
  std::string Water4;
  int currentLevel = 0;  // the number given to LoadMap
  int level = 0;
  // Kept for the scenes' sake; the loader places tiles by MapLayout's cell formula.
  float fdx = MapLayout::kTileSize, fdy = MapLayout::kTileSize, fx0 = -2.88f, fy0 = -2.88f, fxx = 0.3f, fyy = 0, f1 = 0, f2 = 0;
  // 0: build the level file of m_siLevel when created; n != 0: lay out "Maps/map<n>" instead.
  int mapResource = 0;

  // The level to build, and the number the battle reads as the current level.
  static inline int m_siLevel = -1;
  static inline std::string m_sstrTankSeq;  // the current level's enemies, in sending order
  static inline int m_siTanksSpawned = 0;   // read position in m_sstrTankSeq
  static inline bool m_sbPowerTank = false; // the tank being created flashes

  static constexpr const char* kFileLevelScene = "Map 0 Loader4";
  static constexpr int kLevelCount = 47;

  // "Map <n>" starts level n as below; any other text loads the scene of that name.
  static void Application_LoadLevel(vx::World& world, const std::string& strLevel);
  // Starts level iLevel of the current level set: stores it as picked, re-reads the
  // configuration when it asks for that, and loads the level's scene.
  static void Application_LoadLevel(vx::World& world, int iLevel);
  static void SetLevel(int iLevel) { m_siLevel = iLevel; }
  // Enemies of each type in the whole tank sequence.
  static void GetBotCounts(int& nb1, int& nb2, int& nb3, int& nb4);
  // 'S' 1, 's' 2, 'C' 3, 'H' 4; anything else -1.
  static int GetBotId(char c1);
  // The level file of level iLevel (1 ... 47) of the file-based set; nullptr for any other.
  static const char* LevelFileName(int iLevel);
  // The level's file exists and holds 26 rows and a tank line.
  static bool CanBuildLevel(const vx::Assets& assets, int iLevel);
  // The map resource exists and holds 26 rows of 26 characters.
  static bool CanBuildMap(const vx::Assets& assets, int lev);

  // Each reads, then builds with the matching Generate...; false (logged, nothing built) when the
  // file is missing or too short.
  bool LoadMapOldFmt_Enc(const std::string& strlev);
  bool LoadMapOldFmt(const std::string& strlev);  // plain "lvl/<strlev>", no unscrambling
  bool LoadMap(int lev);
  bool GenerateObjectsOldFmt(const std::vector<std::string>& m);
  bool GenerateObjects(const std::vector<std::string>& m);

  // The centre of the cell of line i, column j, plus (ffdx, ffdy).
  static vx::Vec3 getPos(int i, int j, float ffdx, float ffdy);
  // Destroys every object of the subtree (folder included) whose name lacks "Generated".
  static void DeleteChilds(vx::Object* folder);

  void onCreate() override;

 private:
  void buildLevel();
  void placeTiles(const LevelLayout& layout);
  const std::string& templateFor(TileKind kind) const;
  void leaveLevel(const std::string& why);
};

}  // namespace game
