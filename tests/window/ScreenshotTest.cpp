// Starts a level in the game's window under Xvfb, screenshots it after 60 frames, and checks
// the picture against the level file (each tile's colour at the cell the file puts it) and the
// HUD (its texts drawn where the UI lays them out). The same level is built headless alongside
// with the same seed, which tells where the camera and the HUD put things.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Startup.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/Store.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/RectLayout.h"
#include "game/battle/TankTemplates.h"
#include "game/levels/LevelLayout.h"
#include "game/levels/MapLayout.h"
#include "game/levels/MapLoader.h"
#include "game/progress/GlobalQV.h"
#include "game/progress/StoreKeys.h"
#include "game/scenes/LevelRun.h"
#include "tests/engine/store/TestSupport.h"

namespace {

constexpr int kFrames = 60;
constexpr int kLevel = 1;
constexpr uint64_t kSeed = 7;

struct Rgb {
  double r = 0, g = 0, b = 0;
  double distance(const Rgb& o) const { return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)}); }
  double brightness() const { return (r + g + b) / 3; }
};

// An RGB picture read with SDL_image.
class Picture {
 public:
  explicit Picture(const std::string& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  const Uint8* at(int x, int y) const {
    return static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
  }
  // The mean colour of the rectangle's pixels (opaque ones only when `opaqueOnly`).
  Rgb mean(int x0, int y0, int w, int h, bool opaqueOnly = false) const {
    Rgb sum;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(height(), y0 + h); ++y)
      for (int x = std::max(0, x0); x < std::min(width(), x0 + w); ++x) {
        const Uint8* p = at(x, y);
        if (opaqueOnly && p[3] < 128) continue;
        sum.r += p[0];
        sum.g += p[1];
        sum.b += p[2];
        ++n;
      }
    if (n) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

class Screenshot : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  static void TearDownTestSuite() { IMG_Quit(); }

  vx::test::TempDir dir;

  // The game's own window, under a virtual display.
  int runGame(const std::string& png) const {
    const std::string command = std::string("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '") +
                                VX_GAME_BINARY + "' --level-set 1 --level " + std::to_string(kLevel) + " --players " +
                                std::to_string(GetParam()) + " --seed " + std::to_string(kSeed) + " --frames " +
                                std::to_string(kFrames) + " --screenshot '" + png + "' --data-dir '" +
                                (dir / "data").string() + "' > '" + (dir / "game.log").string() + "' 2>&1";
    return std::system(command.c_str());
  }
};

TEST_P(Screenshot, ShowsTheLevelsTilesWhereItsFilePutsThemAndTheHudTexts) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string png = (dir / "shot.png").string();
  {  // the first level's controls hint would lie over the tiles looked at here
    vx::Store store;
    std::filesystem::create_directories(dir / "data");
    ASSERT_TRUE(store.openFile(dir / "data" / "store.sqlite"));
    game::keys::write(store, game::keys::kControlsHint, 0);
    game::keys::save(store);
  }
  ASSERT_EQ(runGame(png), 0) << "see " << (dir / "game.log").string();
  const Picture shot(png);
  ASSERT_TRUE(shot.ok()) << IMG_GetError();
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 720);

  // The same level headless: same seed, same frames, same screen.
  vx::log::setQuiet(true);
  vx::Runtime runtime(kSeed);
  vx::Context& context = runtime.context();
  context.assets().setRoot(VX_TEST_ASSET_DIR);
  game::keys::write(context.store(), game::keys::kControlsHint, 0);
  app::Options options;
  options.seed = kSeed;
  app::setUpWorld(options, runtime);
  vx::World* const world = &runtime.world();
  auto& sprites = world->service<vx::SpriteLibrary>();
  ASSERT_TRUE(sprites.loadFile((context.assets().root() / "sprites" / "sprites.json").string()));
  LevelRunRequest request;
  request.levelSet = 1;
  request.level = kLevel;
  request.players = GetParam();
  request.seed = kSeed;
  LevelRun(*world, request).start();
  world->stepFrames(kFrames);
  vx::Camera* camera = vx::Camera::main(*world);
  ASSERT_NE(camera, nullptr);

  // Each tile kind's colour is the mean of its picture.
  const std::map<game::TileKind, const char*> templates = {{game::TileKind::Brick, tank_templates::kBrick},
                                                          {game::TileKind::Rock, tank_templates::kRock},
                                                          {game::TileKind::Forest, tank_templates::kForest},
                                                          {game::TileKind::Water, tank_templates::kWater}};
  std::map<game::TileKind, Rgb> expected;
  for (const auto& [kind, name] : templates) {
    vx::Object* tile = world->instantiate(name, {-100, -100, 0});
    ASSERT_NE(tile, nullptr);
    const vx::SpriteSheet* sheet = sprites.find(tile->getInChildren<vx::Sprite>()->name());
    ASSERT_NE(sheet, nullptr);
    const Picture art((context.assets().root() / "sprites" / sheet->file).string());
    ASSERT_TRUE(art.ok());
    expected[kind] = art.mean(0, 0, sheet->frameWidth, sheet->frameHeight, true);
  }

  const auto lines = game::GlobalQV::ReadEncFile(context.assets(), game::MapLoader::LevelFileName(kLevel), true);
  const auto layout = game::LevelLayout::fromLevelFile(lines);
  ASSERT_TRUE(layout.valid) << layout.problem;
  // A cell's picture: the middle of its square on screen, away from its neighbours.
  const float cell = game::MapLayout::kTileSize * camera->pixelsPerUnit();
  auto cellMean = [&](int line, int column) {
    const vx::Vec2 c = camera->worldToScreen(game::MapLayout::cellCentre(line, column));
    const int half = static_cast<int>(cell * 0.35f);
    return shot.mean(static_cast<int>(c.x) - half, static_cast<int>(c.y) - half, 2 * half, 2 * half);
  };
  int matching = 0;
  std::map<std::pair<int, int>, bool> isTile;
  for (const auto& t : layout.tiles) {
    isTile[{t.line, t.column}] = true;
    const Rgb got = cellMean(t.line, t.column);
    if (got.distance(expected[t.kind]) < 40) ++matching;
    else ADD_FAILURE_AT(__FILE__, __LINE__) << "cell " << t.line << "," << t.column << " (" << got.r << "," << got.g << "," << got.b << ")";
  }
  ASSERT_GT(layout.tiles.size(), 50u);
  // A shell may have broken a brick by now; nearly every tile must be there.
  EXPECT_GE(matching, static_cast<int>(layout.tiles.size() * 95 / 100));

  int empty = 0, dark = 0;
  const int firstRow = layout.v2 ? 1 : 0;
  for (int line = firstRow; line < firstRow + game::MapLayout::kMapSize; ++line)
    for (int column = 0; column < game::MapLayout::kMapSize; ++column) {
      if (isTile.count({line, column})) continue;
      ++empty;
      dark += cellMean(line, column).brightness() < 40;
    }
  // Tanks, the base and effects stand on some empty cells; the rest show the ground.
  EXPECT_GE(dark, empty * 80 / 100);

  // Every HUD text is drawn in its own colour where the UI lays it out.
  vx::DrawList list;
  vx::collectSprites(*world, list);
  vx::collectUi(*world, list);
  int texts = 0, clearest = 0;
  for (const auto& item : list.items) {
    if (item.kind != vx::DrawItem::Kind::Text) continue;
    ++texts;
    int inked = 0;
    const Rgb ink{item.color.r * 255.0, item.color.g * 255.0, item.color.b * 255.0};
    for (int y = static_cast<int>(item.bounds.top()); y < static_cast<int>(item.bounds.bottom()); ++y)
      for (int x = static_cast<int>(item.bounds.left()); x < static_cast<int>(item.bounds.right()); ++x) {
        if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
        const Uint8* p = shot.at(x, y);
        inked += Rgb{double(p[0]), double(p[1]), double(p[2])}.distance(ink) < 50;
      }
    // Another HUD piece may overlap a text in part; none may hide it all.
    EXPECT_GT(inked, 4) << "text '" << item.text << "'";
    clearest = std::max(clearest, inked);
  }
  EXPECT_GE(texts, 1) << "the HUD shows at least the lives";
  EXPECT_GT(clearest, 30) << "some HUD text is drawn in full";
}

// A full disk (a file-size limit makes one; /dev/full is one) fails the run with code 1 and
// leaves a picture already there as it was.
TEST(ScreenshotFile, AScreenshotThatCannotBeWrittenFailsAndLeavesTheOldFile) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  vx::test::TempDir dir;
  const std::string old = (dir / "old.png").string();
  { std::ofstream(old) << "the old picture"; }
  const struct {
    std::string limit;  // shell words run before the game
    std::string png;
  } cases[] = {{"trap '' XFSZ; ulimit -f 0;", old}, {"", "/dev/full"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.png);
    const std::string game = std::string("'") + VX_GAME_BINARY + "' --level-set 1 --level 1 --frames 2 --screenshot '" +
                             c.png + "' --data-dir '" + (dir / "data").string() + "'";
    // The game's own status, written down outside the limit (xvfb-run's clean-up may hide it).
    const auto statusFile = dir / "status";
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"(" + c.limit +
                                " exec " + game + "); echo \\$? > '" + statusFile.string() + "'\" > '" +
                                (dir / "game.log").string() + "' 2>&1";
    std::system(command.c_str());
    int code = -1;
    std::ifstream(statusFile) >> code;
    EXPECT_EQ(code, 1) << "see " << (dir / "game.log").string();
  }
  std::ifstream in(old);
  const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(kept, "the old picture");
}

INSTANTIATE_TEST_SUITE_P(Players, Screenshot, ::testing::Values(1, 2),
                         [](const auto& param) { return param.param == 1 ? "OnePlayer" : "TwoPlayers"; });

// --- the battlefield's frame ---

struct FrameCase {
  const char* name;
  int level;             // of level set 1
  bool bricksUnderEdge;  // level 1 replaced by a "v2" map whose last row, under the border, is brick
};

class BattlefieldFrame : public ::testing::TestWithParam<FrameCase> {
 protected:
  vx::test::TempDir dir;
};

TEST_P(BattlefieldFrame, SitsWholeInThePictureWithEvenMarginsAndNothingDrawnOverThem) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const FrameCase& c = GetParam();
  std::optional<vx::test::ScopedEnv> assets;
  if (c.bricksUnderEdge) {
    namespace fs = std::filesystem;
    const fs::path root = dir / "assets";
    fs::create_directories(root);
    for (const auto& entry : fs::directory_iterator(VX_TEST_ASSET_DIR))
      if (entry.path().filename() != "music") fs::copy(entry.path(), root / entry.path().filename(), fs::copy_options::recursive);
    std::ofstream level(root / "lvl" / "new1", std::ios::trunc);
    level << "v2\n";
    for (int row = 0; row < 25; ++row) level << std::string(26, '.') << "\n";
    level << std::string(26, '+') << "\nSSS\n";
    assets.emplace("VX_ASSET_DIR", root.c_str());
  }
  const std::string png = (dir / "shot.png").string();
  const std::string command = std::string("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '") + VX_GAME_BINARY +
                              "' --level-set 1 --level " + std::to_string(c.level) + " --frames " +
                              std::to_string(kFrames) + " --screenshot '" + png + "' --data-dir '" +
                              (dir / "data").string() + "' > '" + (dir / "game.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "game.log").string();
  const Picture shot(png);
  ASSERT_TRUE(shot.ok()) << IMG_GetError();

  // The camera's margins are grey; the battlefield is the black square in the middle.
  const Rgb grey{0.42 * 255, 0.42 * 255, 0.44 * 255};
  auto isGrey = [&](int x, int y) {
    const Uint8* p = shot.at(x, y);
    return Rgb{double(p[0]), double(p[1]), double(p[2])}.distance(grey) < 12;
  };
  const int middle = shot.width() / 2;
  int top = 0, bottom = shot.height() - 1;
  while (top < shot.height() && isGrey(middle, top)) ++top;
  while (bottom > 0 && isGrey(middle, bottom)) --bottom;
  const int above = top, below = shot.height() - 1 - bottom;
  EXPECT_GE(above, 10) << "the battlefield touches the top of the picture";
  EXPECT_GE(below, 10) << "the battlefield touches the bottom of the picture";
  EXPECT_LE(std::abs(above - below), 1) << "margins of " << above << " px above and " << below << " px below";

  // Find the battlefield's sides on its middle row, then look over every margin pixel.
  const int row = (top + bottom) / 2;
  int left = 0, right = shot.width() - 1;
  while (left < middle && isGrey(left, row)) ++left;
  while (right > middle && isGrey(right, row)) --right;
  int drawnOver = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x <= right; ++x)  // the HUD stands in the right-hand margin
      if ((y < top || y > bottom || x < left) && !isGrey(x, y)) ++drawnOver;
  EXPECT_EQ(drawnOver, 0) << "pixels of the battle outside the battlefield";
}

INSTANTIATE_TEST_SUITE_P(Maps, BattlefieldFrame,
                         ::testing::Values(FrameCase{"WithoutTheV2Line", 1, false}, FrameCase{"WithTheV2Line", 5, false},
                                           FrameCase{"V2MapWithBricksUnderTheBorder", 1, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The main menu in the window: the selected button carries the selection frame from the draw
// list (a picture of corner brackets just outside the button); the button below it has none.
TEST(MenuScreenshot, TheSelectedButtonIsFramedInTheWindow) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  IMG_Init(IMG_INIT_PNG);
  vx::test::TempDir dir;
  const std::string png = (dir / "menu.png").string();
  const std::string command = std::string("SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '") + VX_GAME_BINARY +
                              "' --frames 10 --screenshot '" + png + "' --data-dir '" + (dir / "data").string() + "' > '" +
                              (dir / "game.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "game.log").string();
  const Picture shot(png);
  ASSERT_TRUE(shot.ok()) << IMG_GetError();

  // The same menu headless tells where the frame and the next button are.
  vx::log::setQuiet(true);
  vx::Runtime runtime;
  vx::Context& context = runtime.context();
  context.assets().setRoot(VX_TEST_ASSET_DIR);
  game::keys::write(context.store(), game::keys::kControlsHint, 0);
  app::Options options;
  app::setUpWorld(options, runtime);
  vx::World* const world = &runtime.world();
  ASSERT_TRUE(world->loadSceneNow("Menu"));
  world->stepFrames(10);
  auto& ui = world->service<vx::UiSystem>();
  const vx::DrawList list = vx::buildDrawList(*world);
  const auto frame = vx::selectionFrameItems(list, ui.selected(), ui.selectionFrame());
  ASSERT_EQ(frame.size(), 1u);
  const vx::Rect framed = frame[0]->bounds;
  vx::Object* next = world->findObject("Play2PButton");
  ASSERT_NE(next, nullptr);
  const vx::Rect other = next->get<vx::RectLayout>()->rect();
  const float pad = ui.selected()->get<vx::RectLayout>()->rect().x - framed.x;  // the frame lies this far outside

  // The frame's bracket is bright yellow in its bottom-left corner, outside the button; the same
  // place beside the other button is not (the buttons' own gold edge is at their top).
  auto yellowIn = [&](float x, float y) {
    int n = 0;
    for (int dy = 0; dy < 6; ++dy)
      for (int dx = 0; dx < 6; ++dx) {
        const Uint8* p = shot.at(static_cast<int>(x) + dx, static_cast<int>(y) + dy);
        n += p[0] > 200 && p[1] > 140 && p[2] < 110;
      }
    return n;
  };
  EXPECT_GE(yellowIn(framed.x + 1, framed.bottom() - 7), 8) << "no frame at the selected button";
  EXPECT_EQ(yellowIn(other.x - pad + 1, other.bottom() + pad - 7), 0) << "a frame at a button that is not selected";
  IMG_Quit();
}

}  // namespace
