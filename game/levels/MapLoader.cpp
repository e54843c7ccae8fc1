/*
 * Picks a level, loads its scene and, inside that scene, turns the level's text into tile objects.
 * Application_LoadLevel records the number in m_siLevel and the store before it loads either the
 * shared file-based scene or the scene named after the level. There onCreate looks at mapResource:
 * non-zero builds that map resource, zero builds the file listed for m_siLevel. Both ways parse
 * into a LevelLayout first and place tiles only if it is valid; when building fails, leaveLevel
 * returns to a menu scene.
 */
#include "game/levels/MapLoader.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/runtime/Context.h"
#include "game/levels/LevelFile.h"
#include "game/levels/MapLayout.h"
#include "game/progress/GameParams.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/QVConfig.h"
#include "game/progress/StoreKeys.h"

namespace game {

namespace {

// Level n is entry n - 1. Inserting or reordering names renumbers the levels, and a level number
// already in the store would then mean another file.
constexpr const char* kLevelFiles[MapLoader::kLevelCount] = {
    "new1",
    "new2-bsw",
    "new3",
    "new4",
    "brickcitypond",
    "crossbrickgarden",
    "calc.enclvl",
    "bricksteelgarden.enclvl",
    "forestlake.enclvl",
    "heart-break.enclvl",
    "leafbgreen.enclvl",
    "rand-brick-grass1.enclvl",
    "ship.enclvl",
    "shoe.enclvl",
    "squarebrickgarden.enclvl",
    "steel-garden.enclvl",
    "tree1.enclvl",
    "waterbrick-forest1.enclvl",
    "vx-game-diamond.enclvl",
    "vx-water-pillars1.enclvl",
    "vx-water-pillars1b.enclvl",
    "vx-brick-steel-water.enclvl",
    "vx-water-steel-forest.enclvl",
    "vx-steel-water.enclvl",
    "vx-new25.enclvl",
    "vx-steel-water-vert-flipped-cut-mirrored.enclvl",
    "vx-steel-water-cut-mirrored.enclvl",
    "vx-water-pillars1b-cut-mirrored-forested.enclvl",
    "vx-game-diamond-cut-flipped-forested.enclvl",
    "vx-steel-forest-water.enclvl",
    "vx-steel-forest-water-vert-flipped.enclvl",
    "vx-steel-cage-asym.enclvl",
    "vx-steel-cage-asym-horiz-vert-flipped.enclvl",
    "vx-sbf-vv-aa.enclvl",
    "vx-bricks.enclvl",
    "vx-iro1.enclvl",
    "vx-bricks-iro-brick.enclvl",
    "forest-steel-city.enclvl",
    "forest-triangles.enclvl",
    "big-grass-bricks.enclvl",
    "twisted-steel-brick-path.enclvl",
    "twisted-steel-brick-path-upside-down.enclvl",
    "water-forest-steel-blocked.enclvl",
    "crown-level1.enclvl",
    "brick-n-grass-stars.enclvl",
    "arrow-beakers.enclvl",
    "www-vx-com-hs.enclvl",
};

std::string mapResourceName(int lev) { return "Maps/map" + std::to_string(lev); }

std::vector<std::string> readMapResource(const vx::Assets& assets, int lev) {
  const auto text = assets.text(mapResourceName(lev));
  // A missing resource gives no lines, which the layout rejects with "only 0 of 26 map rows", so
  // callers need no separate check.
  return text ? LevelFile::splitLines(*text) : std::vector<std::string>{};
}

}  // namespace

// --- routing ---

void MapLoader::Application_LoadLevel(vx::World& world, const std::string& strLevel) {
  // Takes the number between the first and second space: in "Map 12 Loader" they are at 3 and 6,
  // so two characters from index 4 give "12". With no second space the rest of the name is used. A
  // name that does not fit, or whose number does not parse, is loaded as a scene name unchanged.
  const std::size_t space = strLevel.find(' ');
  if (space != std::string::npos && strLevel.substr(0, space) == "Map") {
    const std::size_t end = strLevel.find(' ', space + 1);
    const std::string number = strLevel.substr(space + 1, end == std::string::npos ? end : end - space - 1);
    int n = 0;
    if (QVConfig::TryParseInt(number, n)) {
      m_siLevel = n;
      Application_LoadLevel(world, n);
      return;
    }
  }
  world.loadScene(strLevel);
}

void MapLoader::Application_LoadLevel(vx::World& world, int iLevel) {
  auto& store = world.context().store();
  // The file-based levels share one scene, so m_siLevel is what tells that scene which level to
  // build; it has to be set before loadScene.
  m_siLevel = iLevel;
  GameParams::SetLevelPicked(store, iLevel);
  GameParams::RestartConfig(world.context().assets());
  if (GameParams::GetLevelSet(store) != 0) {
    GameParams::SetLevelPicked(store, iLevel);
    world.loadScene(kFileLevelScene);
  } else {
    world.loadScene("Map " + std::to_string(iLevel));
  }
}

// --- the tank sequence ---

void MapLoader::GetBotCounts(int& nb1, int& nb2, int& nb3, int& nb4) {
  nb1 = nb2 = nb3 = nb4 = 0;
  for (char c : m_sstrTankSeq) {
    // Characters that send no enemy fall to the default and are not counted, so the four counts
    // add up to LevelLayout::tanksSent for the same line.
    switch (GetBotId(c)) {
      case 1: ++nb1; break;
      case 2: ++nb2; break;
      case 3: ++nb3; break;
      case 4: ++nb4; break;
      default: break;
    }
  }
}

int MapLoader::GetBotId(char c1) { return LevelLayout::tankType(c1); }

// --- reading ---

const char* MapLoader::LevelFileName(int iLevel) {
  // Levels count from 1. Anything outside 1 to kLevelCount gives null, which callers must test
  // before using the name.
  return iLevel >= 1 && iLevel <= kLevelCount ? kLevelFiles[iLevel - 1] : nullptr;
}

bool MapLoader::CanBuildLevel(const vx::Assets& assets, int iLevel) {
  const char* file = LevelFileName(iLevel);
  // Reads and parses exactly as LoadMapOldFmt_Enc does but makes no objects, so the scene builder
  // and the loader reach the same verdict. The null test comes first because the file name is used
  // right after it.
  return file && LevelLayout::fromLevelFile(GlobalQV::ReadEncFile(assets, file, true)).valid;
}

bool MapLoader::CanBuildMap(const vx::Assets& assets, int lev) {
  return LevelLayout::fromMapResource(readMapResource(assets, lev)).valid;
}

bool MapLoader::LoadMapOldFmt_Enc(const std::string& strlev) {
  return GenerateObjectsOldFmt(GlobalQV::ReadEncFile(context().assets(), strlev, true));
}

bool MapLoader::LoadMapOldFmt(const std::string& strlev) {
  const auto text = context().assets().text("lvl/" + strlev);
  if (!text) vx::log::warn("level lvl/", strlev, " is missing");
  // A missing file is passed on as an empty list, so it fails in the same place as a broken one
  // and the caller gets false. The text is split as it stands, without going through LevelCipher.
  return GenerateObjectsOldFmt(text ? LevelFile::splitLines(*text) : std::vector<std::string>{});
}

bool MapLoader::LoadMap(int lev) {
  // Set before building, because GenerateObjects names the map from level when it logs an error.
  currentLevel = level = lev;
  return GenerateObjects(readMapResource(context().assets(), lev));
}

// --- building ---

bool MapLoader::GenerateObjectsOldFmt(const std::vector<std::string>& m) {
  const LevelLayout layout = LevelLayout::fromLevelFile(m);
  // Checked before the first tile is made, so a broken file leaves no half-built map. Clearing the
  // sequence keeps an earlier level's tanks from being taken for this one's.
  if (!layout.valid) {
    vx::log::error("level ", m_siLevel, " cannot be built: ", layout.problem);
    m_sstrTankSeq.clear();
    return false;
  }
  placeTiles(layout);
  m_sstrTankSeq = layout.tankSeq;
  // front() needs a non-empty string, which a valid layout guarantees. 'E' is no enemy type for
  // GetBotId, so it raises m_siTanksSpawned without adding to GetBotCounts.
  if (m_sstrTankSeq.front() == 'E') ++m_siTanksSpawned;
  return true;
}

bool MapLoader::GenerateObjects(const std::vector<std::string>& m) {
  const LevelLayout layout = LevelLayout::fromMapResource(m);
  if (!layout.valid) {
    vx::log::error("map ", mapResourceName(level), " cannot be built: ", layout.problem);
    return false;
  }
  // A map resource has no tank line, so m_sstrTankSeq is left alone here.
  placeTiles(layout);
  return true;
}

const std::string& MapLoader::templateFor(TileKind kind) const {
  switch (kind) {
    case TileKind::Rock: return Rock1;
    case TileKind::Forest: return Forest1;
    case TileKind::Water: return Water1;
    // Brick leaves the switch and shares the final return, which also covers a value outside the
    // enum.
    case TileKind::Brick: break;
  }
  return Brick1;
}

void MapLoader::placeTiles(const LevelLayout& layout) {
  vx::Object& loader = object();
  const vx::Vec3 position = loader.position();
  const vx::Vec3 rotation = loader.rotation();
  for (const TilePlacement& tile : layout.tiles) {
    vx::Object* made = world().instantiate(templateFor(tile.kind), position, rotation);
    if (!made) continue;  // an unknown template is logged by the world
    made->setPosition(getPos(tile.line, tile.column, 0, 0));
    made->setParent(&loader, true);
  }
}

vx::Vec3 MapLoader::getPos(int i, int j, float ffdx, float ffdy) {
  const vx::Vec2 centre = MapLayout::cellCentre(i, j);
  return {centre.x + ffdx, centre.y + ffdy, 0};
}

void MapLoader::DeleteChilds(vx::Object* folder) {
  if (!folder) return;
  // Works on a copy of the child list, since destroying a child may change the original during the
  // loop. Children go before their parent.
  for (vx::Object* child : std::vector<vx::Object*>(folder->children())) DeleteChilds(child);
  // Despite the method's name the folder itself is destroyed too, unless its name contains
  // "Generated"; such a folder stays but still loses its children, apart from those named the same
  // way.
  if (folder->name().find("Generated") == std::string::npos) folder->world().destroy(folder);
}

void MapLoader::onCreate() {
  // Any non-zero value, including the -1 of a scene without a map number, takes this branch and
  // never falls through to the file-based level.
  if (mapResource != 0) {
    if (!LoadMap(mapResource)) leaveLevel("its map is missing or broken");
    return;
  }
  buildLevel();
}

void MapLoader::buildLevel() {
  // Reset before anything can fail or return early; GenerateObjectsOldFmt may raise the count
  // again, so this cannot move below the load.
  m_siTanksSpawned = 0;
  m_sstrTankSeq.clear();
  const char* file = LevelFileName(m_siLevel);
  if (!file) {
    // Not a level of the file-based set (also the -1 of a scene opened directly).
    const std::string scene = "Map " + std::to_string(keys::read(context().store(), keys::kLevelPicked));
    if (world().hasScene(scene)) world().loadScene(scene);
    else leaveLevel("it is not a level and there is no scene '" + scene + "'");
    return;
  }
  if (!LoadMapOldFmt_Enc(file)) leaveLevel(std::string("its file '") + file + "' is missing or broken");
}

void MapLoader::leaveLevel(const std::string& why) {
  auto& w = world();
  // The level picker is preferred and "Menu" is the fallback. If neither is registered, the error
  // is logged and the current scene stays.
  const char* back = w.hasScene("LevelPick") ? "LevelPick" : "Menu";
  vx::log::error("level ", m_siLevel, " cannot be played: ", why, "; back to ", back);
  if (w.hasScene(back)) w.loadScene(back);
}

}  // namespace game
