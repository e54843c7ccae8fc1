/*
 * Turns level text into tile objects, tank sequences and scene changes, and checks the results
 * against shipped assets and text set by the tests. The short tests hand lines or an asset name to
 * a loader built by hand and inspect the children of its object. The longer ones set the static
 * level number, load the file-based scene, and look at what its loader built or at the scene it
 * left pending instead. Level number, tank sequence, spawn count, scene steps and configuration
 * are static, so the fixture resets them around the tests, while world, context and log are new
 * for each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Context.h"
#include "engine/store/Store.h"
#include "engine/ui/Label.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelScenes.h"
#include "game/levels/MapGame.h"
#include "game/levels/MapLoader.h"
#include "game/levels/MapManager.h"
#include "game/progress/GameParams.h"
#include "tests/engine/store/TestSupport.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// The first row goes in as given, without padding to 26 cells; 25 rows of dots follow, then the
// tank line. With v2 set, a header line precedes the map.
std::string levelText(const std::string& firstRow, const std::string& tanks, bool v2 = false) {
  std::string text = v2 ? "v2\n" : "";
  text += firstRow + "\n";
  for (int i = 1; i < 26; ++i) text += std::string(26, '.') + "\n";
  return text + tanks + "\n";
}

class MapLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    context.assets().setRoot(VX_TEST_ASSET_DIR);
    // Objects take their template's name, which is how the tests tell tile kinds apart. The lambda
    // copies the pointer, and the literal behind it outlives the loop.
    for (const char* name : {"Brick1", "Rock1", "Forest1", "Water1"})
      world.registerTemplate(name, [name](vx::World& w) { return w.create(name); });
    for (const char* name : {"Menu", "Map x", "Map 7"}) world.registerScene(name, [](vx::World&) {});
    LevelScenes::registerAll(world);
    MapLoader::m_siLevel = -1;
    MapLoader::m_sstrTankSeq.clear();
    MapLoader::m_siTanksSpawned = 0;
  }
  void TearDown() override {
    // Steps capture locals of the test body by reference, so they must be gone before another test
    // loads a scene.
    LevelScenes::clearSteps();
    GameParams::m_sConfig.reset();
  }

  // A loader object built by hand, as in a scene.
  MapLoader* newLoader() { return world.create("MapLoader")->add<MapLoader>(); }

  // Built tiles become children of the loader's own object, so the child count is the tile count.
  std::vector<vx::Object*> tiles(const MapLoader& loader) const { return loader.object().children(); }

  // Builds the file-based scene for level n (as its start does).
  void openLevel(int n) {
    // Must be set before the scene loads, because the scene's loader picks its file by this
    // static. A failed ASSERT below leaves only this helper; the calling test carries on.
    MapLoader::m_siLevel = n;
    ASSERT_TRUE(world.loadSceneNow(MapLoader::kFileLevelScene));
  }
  MapLoader* sceneLoader() const { return world.findComponent<MapLoader>(); }

  // The world is built on the context, so the context has to be declared first; it is then also
  // destroyed last.
  vx::Context context;
  vx::World world{context};
  vx::test::LogCapture log;
};

TEST_F(MapLoaderTest, RowCharactersBuildTheirTilesInTheirCells) {
  MapLoader* loader = newLoader();
  ASSERT_TRUE(loader->GenerateObjectsOldFmt(LevelFile::splitLines(levelText("+#*~.+", "S"))));
  const auto made = tiles(*loader);
  ASSERT_EQ(made.size(), 5u);
  // Pairs a tile name with its column. The dot in column 4 builds nothing, so the last brick has
  // index 4 in the list but column 5, at x = -2.70 + 0.24 * 5 = -1.50.
  const std::vector<std::pair<std::string, int>> expected = {
      {"Brick1", 0}, {"Rock1", 1}, {"Forest1", 2}, {"Water1", 3}, {"Brick1", 5}};
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->name(), expected[i].first);
    EXPECT_NEAR(made[i]->position().x, -2.70f + 0.24f * static_cast<float>(expected[i].second), 1e-5);
    EXPECT_NEAR(made[i]->position().y, 3.24f, 1e-5);
  }
}

TEST_F(MapLoaderTest, V2FilesBuildTheSamePatternOneCellLower) {
  MapLoader* plain = newLoader();
  MapLoader* v2 = newLoader();
  ASSERT_TRUE(plain->GenerateObjectsOldFmt(LevelFile::splitLines(levelText("+..#~", "S"))));
  ASSERT_TRUE(v2->GenerateObjectsOldFmt(LevelFile::splitLines(levelText("+..#~", "S", true))));
  const auto a = tiles(*plain), b = tiles(*v2);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->name(), b[i]->name());
    EXPECT_NEAR(a[i]->position().x, b[i]->position().x, 1e-5);
    // One cell is 0.24, so the first map row sits at 3.24 in a plain file and at 3.00 in a v2
    // file.
    EXPECT_NEAR(a[i]->position().y - 0.24f, b[i]->position().y, 1e-5);
  }
}

TEST_F(MapLoaderTest, TankSequenceCountsAndSkippedE) {
  context.assets().setText("lvl/seq", levelText("+", "ES~sH"));
  MapLoader* loader = newLoader();
  ASSERT_TRUE(loader->LoadMapOldFmt_Enc("seq.enclvl"));
  EXPECT_EQ(MapLoader::m_sstrTankSeq, "ES~sH");
  // SetUp left the count at 0; the leading E is stepped over during loading, which leaves it at 1,
  // on the S.
  EXPECT_EQ(MapLoader::m_siTanksSpawned, 1);
  int n1, n2, n3, n4;
  MapLoader::GetBotCounts(n1, n2, n3, n4);
  // S, s and H occur once each and C not at all; E and ~ add to no count.
  EXPECT_EQ(std::vector<int>({n1, n2, n3, n4}), std::vector<int>({1, 1, 0, 1}));
  // Letter case matters: H is a bot, h is none.
  for (char c : {'E', '~', 'h', 'x'}) EXPECT_EQ(MapLoader::GetBotId(c), -1) << c;
  EXPECT_EQ(MapLoader::GetBotId('S'), 1);
  EXPECT_EQ(MapLoader::GetBotId('s'), 2);
  EXPECT_EQ(MapLoader::GetBotId('C'), 3);
  EXPECT_EQ(MapLoader::GetBotId('H'), 4);
}

TEST_F(MapLoaderTest, PlainReaderDoesNotUnscramble) {
  context.assets().setText("lvl/plainonly", levelText("+", "S"));
  MapLoader* loader = newLoader();
  EXPECT_TRUE(loader->LoadMapOldFmt("plainonly"));
  EXPECT_EQ(tiles(*loader).size(), 1u);
  EXPECT_FALSE(newLoader()->LoadMapOldFmt("plainonly.enclvl"));  // no ending handling
}

TEST_F(MapLoaderTest, StringLevelStartRoutesByLevelSet) {
  // In set 1 a "Map n" name is turned into a level number and the shared file-based scene; in set
  // 0, below, the same name is requested as a scene of its own.
  GameParams::SetLevelSet(context.store(), 1);
  MapLoader::Application_LoadLevel(world, std::string("Map 7"));
  EXPECT_EQ(MapLoader::m_siLevel, 7);
  EXPECT_EQ(context.store().getInt("level picked", 0), 7);
  EXPECT_EQ(world.pendingScene(), MapLoader::kFileLevelScene);
  // The request only marks the scene as pending; the switch, and with it the building of tiles,
  // happens in the next frame.
  world.stepFrames(1);
  ASSERT_NE(sceneLoader(), nullptr);
  EXPECT_EQ(tiles(*sceneLoader()).size(), 194u);  // the tile characters of calc
  EXPECT_FALSE(MapLoader::m_sstrTankSeq.empty());

  GameParams::SetLevelSet(context.store(), 0);
  MapLoader::Application_LoadLevel(world, std::string("Map 7"));
  EXPECT_EQ(world.pendingScene(), "Map 7");
  for (const char* scene : {"Menu", "Map x"}) {
    MapLoader::Application_LoadLevel(world, std::string(scene));
    EXPECT_EQ(world.pendingScene(), scene);
  }
}

TEST_F(MapLoaderTest, EveryShippedLevelBuilds) {
  for (int n = 1; n <= MapLoader::kLevelCount; ++n) {
    openLevel(n);
    ASSERT_NE(sceneLoader(), nullptr);
    EXPECT_FALSE(tiles(*sceneLoader()).empty()) << n;
    EXPECT_FALSE(MapLoader::m_sstrTankSeq.empty()) << n;
    // A pending scene would mean that the loader gave up on the level and asked to leave.
    EXPECT_TRUE(world.pendingScene().empty()) << n;
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(MapLoaderTest, OutOfTableLevelsGoToTheSceneOfThePickedLevel) {
  context.store().setInt("level picked", 7);
  // Numbers on both sides of the table. The way out follows the stored "level picked", not the
  // static number, so all three end at "Map 7".
  for (int n : {-1, 0, 48}) {
    openLevel(n);
    EXPECT_TRUE(tiles(*sceneLoader()).empty());
    EXPECT_EQ(world.pendingScene(), "Map 7") << n;
  }
  context.store().setInt("level picked", 0);  // no "Map 0": back to the menu
  openLevel(-1);
  EXPECT_EQ(world.pendingScene(), "Menu");
}

TEST_F(MapLoaderTest, BrokenLevelsBuildNothingStartNothingAndLeave) {
  int stepsRun = 0;
  LevelScenes::addStep([&](vx::World&, const LevelSceneInfo&) { ++stepsRun; });
  // The intact level 7 shows that the step does run, which gives the unchanged count below its
  // meaning.
  openLevel(7);
  EXPECT_EQ(stepsRun, 1);

  const std::string calc = "lvl/calc";
  // The fourth text is cut at 100 bytes: 2 for the first row, 81 for three full rows and 17 of the
  // next, so both rows and tank line are missing. The fifth has all its rows but an empty tank
  // line.
  for (const std::string& bytes : {std::string(), std::string("QVENC"), std::string("\x01\x02garbage\xff"),
                                   levelText("+", "").substr(0, 100), levelText("+", ""),
                                   // tank lines that send no enemy, a 27th map row among them
                                   levelText("+", "xyz"), levelText("+", "E~"), levelText("+", std::string(26, '.'))}) {
    // The checks for "Menu" and for no "score" count on a store that carries nothing over from an
    // earlier pass.
    context.store().useMemory();
    context.assets().setText(calc, bytes);
    openLevel(7);
    EXPECT_EQ(stepsRun, 1) << "the battle would have started";
    EXPECT_TRUE(tiles(*sceneLoader()).empty());
    EXPECT_TRUE(MapLoader::m_sstrTankSeq.empty());
    EXPECT_EQ(world.pendingScene(), "Menu");
    EXPECT_FALSE(context.store().hasKey("score"));
  }
  EXPECT_TRUE(log.saw("cannot be played"));
}

TEST_F(MapLoaderTest, LevelSet0ScenesLayOutTheirMapResource) {
  // Starts at -1, the same as the fallback in the step, so a step that never ran and a missing
  // value both fail the check for a quota above 0.
  int quota = -1;
  LevelScenes::addStep([&](vx::World&, const LevelSceneInfo& info) {
    quota = info.values.integer("numOfBot_1", -1);
  });
  ASSERT_TRUE(world.loadSceneNow("Map 1"));
  MapLoader* loader = sceneLoader();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->currentLevel, 20);
  EXPECT_EQ(loader->level, 20);
  EXPECT_FALSE(tiles(*loader).empty());
  EXPECT_GT(quota, 0);
  for (int k = 1; k <= 10; ++k) EXPECT_TRUE(world.hasScene("Map " + std::to_string(k))) << k;
  EXPECT_FALSE(world.hasScene("Map 11"));
}

TEST_F(MapLoaderTest, MapDescriptionCameraAndLevelNumber) {
  context.store().setInt("level picked", 12);
  openLevel(12);
  world.stepFrames(1);
  auto* map = world.findComponent<MapGame>();
  ASSERT_NE(map, nullptr);
  EXPECT_FLOAT_EQ(map->titleWidth, 0.24f);
  ASSERT_TRUE(map->botSpwanPoint_5);
  // Spawn points lie between cells: 3.18 = -2.70 + 0.24 * 24.5, midway between columns 24 and 25.
  // Likewise the player's y is 3.24 - 0.24 * 21.5 = -1.92.
  EXPECT_NEAR(map->botSpwanPoint_5->position().x, 3.18f, 1e-5);
  EXPECT_NEAR(map->playerSpawnPoint->position().y, -1.92f, 1e-5);
  EXPECT_FLOAT_EQ(world.findComponent<vx::Camera>()->halfHeight(), 3.24f);
  auto* number = world.findComponent<MapManager>();
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->mapNum, 12);
  EXPECT_EQ(number->object().get<vx::Label>()->text(), "12");
}

TEST_F(MapLoaderTest, DeleteChildsKeepsGeneratedObjects) {
  vx::Object* folder = world.create("Generated tiles");
  vx::Object* tile = world.create("Tile", folder);
  // Differs from its sibling only in its name, which is what spares it. The folder's own name
  // plays no part, as DeleteChilds removes children and leaves the object it is given.
  vx::Object* kept = world.create("Generated tile", folder);
  MapLoader::DeleteChilds(folder);
  EXPECT_TRUE(tile->isDestroyed());
  EXPECT_FALSE(kept->isDestroyed());
  EXPECT_FALSE(folder->isDestroyed());
}

}  // namespace
}  // namespace game
