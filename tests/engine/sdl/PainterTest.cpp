#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"
#include "engine/sdl/Window.h"
#include "tests/engine/store/TestSupport.h"

namespace {

using vx::Color;
using vx::Vec2;
using vx::Vec3;

struct Rgb {
  int r, g, b;
};

// The four texels of the test picture, by quadrant.
constexpr Rgb kTopLeft{255, 0, 0}, kTopRight{0, 255, 0}, kBottomRight{0, 0, 255}, kBottomLeft{255, 255, 255};
constexpr Rgb kBackground{0, 64, 0};

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r << ","
                                       << want.g << "," << want.b << ")";
}

// Each test runs on two renderers: the software one on a plain surface, and the default
// (OpenGL) one in a window of SDL's off-screen video driver, where the system has it.
// Neither needs a display; the picture is read back as a screenshot is.
enum class Target { Software, Window };

struct PainterTest : ::testing::TestWithParam<Target> {
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    videoStarted = SDL_Init(SDL_INIT_VIDEO) == 0;
    ASSERT_EQ(TTF_Init(), 0);
  }
  static void TearDownTestSuite() {
    TTF_Quit();
    SDL_Quit();
  }
  static inline bool videoStarted = false;

  vx::test::TempDir dir;
  vx::World world;
  vx::Camera* camera = nullptr;
  SDL_Surface* surface = nullptr;  // the software renderer's canvas
  SDL_Window* window = nullptr;
  SDL_Surface* shot = nullptr;     // what was painted, read back
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<vx::sdl::TextureCache> textures;
  std::unique_ptr<vx::sdl::TextCache> texts;
  std::unique_ptr<vx::sdl::Painter> painter;

  void open(int w, int h) {
    if (GetParam() == Target::Software) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
    } else {
      if (!videoStarted) GTEST_SKIP() << "no off-screen video driver: " << SDL_GetError();
      window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
      if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
      if (!renderer) GTEST_SKIP() << "no accelerated renderer off screen: " << SDL_GetError();
    }
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    writeQuadPicture();
    auto& lib = world.service<vx::SpriteLibrary>();
    lib.add("quad", {"quad.png", 2, 2, 1, 0, 100});
    textures = std::make_unique<vx::sdl::TextureCache>(renderer, dir.path());
    texts = std::make_unique<vx::sdl::TextCache>(renderer, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    painter = std::make_unique<vx::sdl::Painter>(renderer, &lib, *textures, *texts);
    painter->setNativeSize({200, 100});
    camera = world.create("camera")->add<vx::Camera>();
    camera->setHalfHeight(1);
    camera->setBackground({0, 64 / 255.0f, 0, 1});
  }
  ~PainterTest() override {
    painter.reset();
    texts.reset();
    textures.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    if (shot) SDL_FreeSurface(shot);
  }
  void writeQuadPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    const Rgb texels[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    for (int i = 0; i < 4; ++i)
      px[i] = SDL_MapRGBA(s->format, static_cast<Uint8>(texels[i].r), static_cast<Uint8>(texels[i].g), static_cast<Uint8>(texels[i].b), 255);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "quad.png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  vx::Object* quad(Vec3 at, Vec3 rotation, float size = 1) {
    vx::Object* o = world.create("quad");
    o->setPosition(at);
    o->setRotation(rotation);
    o->add<vx::Sprite>("quad")->setSize({size, size});
    return o;
  }
  // Where the output is kept, nothing is presented: the window's pixels stay as they were drawn.
  bool presents = true;

  // A window of another size, as after the player resized it.
  void resize(int w, int h) {
    SDL_SetWindowSize(window, w, h);
    SDL_FreeSurface(shot);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  // Lays out and paints the world on the whole surface, as a runner does.
  vx::sdl::Viewport paint(vx::DrawList extra = {}) {
    const auto viewport = vx::sdl::fitViewport({static_cast<float>(shot->w), static_cast<float>(shot->h)}, {200, 100});
    camera->setScreenSize({viewport.area.w, viewport.area.h});
    vx::DrawList list;
    vx::collectSprites(world, list);
    for (auto& item : extra.items) list.items.push_back(item);
    painter->paint(list, viewport);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch), 0) << SDL_GetError();
    if (presents) SDL_RenderPresent(renderer);
    return viewport;
  }
  Rgb pixel(int x, int y) const {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[y * shot->w + x], shot->format, &r, &g, &b);
    return {r, g, b};
  }
  // Every third pixel of the middle of a 300 x 200 picture.
  std::vector<Rgb> snapshot() const {
    std::vector<Rgb> px;
    for (int y = 25; y < 175; y += 3)
      for (int x = 0; x < 300; x += 3) px.push_back(pixel(x, y));
    return px;
  }
  std::vector<Rgb> everyPixel() const {
    std::vector<Rgb> px;
    for (int y = 0; y < shot->h; ++y)
      for (int x = 0; x < shot->w; ++x) px.push_back(pixel(x, y));
    return px;
  }
  static int differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
    return n;
  }
  static bool same(const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!near(a[i], b[i], 2)) return false;
    return true;
  }
};

TEST_P(PainterTest, EachFacingShowsThePictureTurnedAndMirroredAsItsTransformSays) {
  open(300, 200);  // 1.5 times the art: drawn at twice and smoothed, with bars above and below
  const Vec3 facings[] = {{0, 0, 0}, {180, 0, 0}, {180, 0, 90}, {0, 0, -90}};  // up, down, left, right
  for (const Vec3& facing : facings) {
    SCOPED_TRACE(testing::Message() << "facing " << facing.x << "," << facing.y << "," << facing.z);
    vx::Object* o = quad({0, 0, 0}, facing);
    const auto viewport = paint();
    // Sample each screen quadrant; the texel there is the one the inverse transform finds.
    for (const Vec2 d : {Vec2{-0.25f, 0.25f}, Vec2{0.25f, 0.25f}, Vec2{0.25f, -0.25f}, Vec2{-0.25f, -0.25f}}) {
      const Vec3 local = o->inverseTransformPoint(Vec3{d.x, d.y, 0});
      const Rgb want = local.y > 0 ? (local.x < 0 ? kTopLeft : kTopRight) : (local.x < 0 ? kBottomLeft : kBottomRight);
      const Vec2 screen = camera->worldToScreen({d.x, d.y, 0});
      EXPECT_TRUE(near(pixel(static_cast<int>(screen.x + viewport.area.x), static_cast<int>(screen.y + viewport.area.y)), want));
    }
    world.destroy(o);
    world.step(1.0f / 30);
  }
}

TEST_P(PainterTest, BarsAreBlackTheWorldHasItsBackgroundAndLaterItemsCoverEarlierOnes) {
  open(300, 200);
  vx::Object* below = quad({0, 0, 0}, {});
  vx::Object* above = quad({0, 0, 0}, {}, 0.2f);
  above->get<vx::Sprite>()->setColor({0, 0, 0, 1});  // a black patch in the middle
  below->get<vx::Sprite>()->setSortingOrder(0);
  above->get<vx::Sprite>()->setSortingOrder(1);
  const auto viewport = paint();
  ASSERT_EQ(viewport.area.y, 25);
  EXPECT_TRUE(near(pixel(150, 10), {0, 0, 0}));     // bar
  EXPECT_TRUE(near(pixel(10, 100), kBackground));  // inside, no sprite
  EXPECT_TRUE(near(pixel(150, 100), {0, 0, 0}));    // the upper sprite wins
}

TEST_P(PainterTest, TintAndAlphaMultiplyThePicture) {
  open(200, 100);
  quad({0, 0, 0}, {})->get<vx::Sprite>()->setColor({1, 0.5f, 0, 0.5f});
  paint();
  // The white texel (bottom left) at half strength over the background.
  const Vec2 at = camera->worldToScreen({-0.25f, -0.25f, 0});
  EXPECT_TRUE(near(pixel(static_cast<int>(at.x), static_cast<int>(at.y)), {128, 64 + 32, 0}));
}

TEST_P(PainterTest, UiBoxesTextAndTheSelectionFrameDrawOnTopInWindowPixels) {
  open(200, 100);
  vx::Object button(world, "button");
  vx::DrawList ui;
  vx::DrawItem box;
  box.kind = vx::DrawItem::Kind::Box;
  box.space = vx::DrawItem::Space::Screen;
  box.bounds = {10, 10, 40, 20};
  box.corners = {Vec2{10, 10}, Vec2{50, 10}, Vec2{50, 30}, Vec2{10, 30}};
  box.color = {0, 0, 1, 1};
  box.source = &button;
  vx::DrawItem text;
  text.kind = vx::DrawItem::Kind::Text;
  text.space = vx::DrawItem::Space::Screen;
  text.bounds = {100, 50, 100, 50};
  text.text = "HUD";
  text.fontSize = 30;
  text.align = vx::TextAlign::Center;
  text.color = {1, 1, 0, 1};
  // The selection frame comes in the list like any box (UiDraw puts it there): a bar on the left.
  vx::DrawItem bar = box;
  bar.bounds = {6, 6, 3, 28};
  bar.corners = {Vec2{6, 6}, Vec2{9, 6}, Vec2{9, 34}, Vec2{6, 34}};
  bar.color = {1, 1, 1, 1};
  ui.items = {box, bar, text};
  paint(ui);
  EXPECT_TRUE(near(pixel(30, 20), {0, 0, 255}));
  EXPECT_FALSE(near(pixel(7, 20), kBackground, 10));  // the frame just outside the selected box
  int yellow = 0;
  for (int y = 50; y < 100; ++y)
    for (int x = 100; x < 200; ++x) {
      const Rgb p = pixel(x, y);
      yellow += p.r > 200 && p.g > 200 && p.b < 60;
    }
  EXPECT_GT(yellow, 40) << "the text's pixels";
}

TEST_P(PainterTest, ATextWiderThanItsBoxWrapsInsideItOrInABoxOfOneLineShrinks) {
  open(200, 100);
  const auto inkIn = [&](int x0, int x1, int y0, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += pixel(x, y).r > 200;
    return ink;
  };
  vx::DrawItem text;
  text.kind = vx::DrawItem::Kind::Text;
  text.space = vx::DrawItem::Space::Screen;
  text.bounds = {20, 10, 70, 80};
  text.text = "WRAP THESE WORDS";
  text.fontSize = 14;
  text.color = {1, 1, 1, 1};
  vx::DrawList ui;
  ui.items = {text};
  paint(ui);
  EXPECT_GT(inkIn(20, 90, 10, 26), 20) << "the first line";
  EXPECT_GT(inkIn(20, 90, 26, 60), 20) << "the words that did not fit, below it";
  EXPECT_EQ(inkIn(90, 200, 0, 100), 0) << "nothing right of the box";

  const vx::sdl::TextTexture oneLine = texts->get("WRAP THESE WORDS", 14);
  const vx::sdl::TextTexture wrapped = texts->get("WRAP THESE WORDS", 14, vx::sdl::TextCache::LineAlign::Left, 70);
  EXPECT_LE(wrapped.width, 70);
  EXPECT_GE(wrapped.height, 2 * oneLine.height - 2);
  text.bounds = {20, 10, 180, 80};  // wide enough: one line
  ui.items = {text};
  paint(ui);
  EXPECT_EQ(inkIn(20, 200, 26, 60), 0);
  text.bounds = {20, 10, 70, 18};  // no room for a second line: smaller, inside the box
  ui.items = {text};
  paint(ui);
  EXPECT_GT(inkIn(20, 90, 10, 28), 20);
  EXPECT_EQ(inkIn(90, 200, 0, 100) + inkIn(20, 200, 30, 100), 0);
}

TEST_P(PainterTest, AStillRunOfManyTilesIsShownFromItsOwnPictureExactlyAsDrawnAndFollowsChanges) {
  open(300, 200);
  std::vector<vx::Sprite*> tiles;
  for (int i = 0; i < vx::sdl::Painter::kLayerCacheMinItems + 6; ++i) {
    auto* s = quad({-1.7f + 0.2f * static_cast<float>(i % 18), -0.8f + 0.2f * static_cast<float>(i / 18), 0}, {}, 0.2f)->get<vx::Sprite>();
    if (i % 5 == 0) s->setColor({1, 1, 1, 0.5f});  // half see-through tiles must blend the same
    tiles.push_back(s);
  }
  quad({0.1f, 0.1f, 0}, {180, 0, 90}, 0.5f)->get<vx::Sprite>()->setSortingOrder(1);  // a tank on top
  paint();
  const auto direct = snapshot();
  EXPECT_EQ(painter->stats().layersShown, 0);
  paint();
  const bool layered = painter->stats().layersShown == 1;
  if (GetParam() == Target::Software) EXPECT_FALSE(layered);  // no custom blending there: always direct
  else EXPECT_EQ(painter->stats().layersFilled, 1);
  EXPECT_TRUE(same(snapshot(), direct));
  paint();
  EXPECT_EQ(painter->stats().layersFilled, 0);
  EXPECT_TRUE(same(snapshot(), direct));

  tiles[3]->setColor({0, 0, 0, 1});
  paint();  // changed: drawn directly, and shows the change
  EXPECT_EQ(painter->stats().layersShown, 0);
  const auto changed = snapshot();
  EXPECT_FALSE(same(changed, direct));
  paint();
  EXPECT_TRUE(same(snapshot(), changed));
}

// The ground and the tiles on it stand still while a tank moves over them: together they are
// one picture, copied without blending only where opaque pictures cover it whole, and shown
// exactly as drawn directly; a run spread thin is always drawn as it is.
TEST_P(PainterTest, StillGroundAndTilesAreOnePictureOpaqueOnlyWhereTheirPicturesCoverIt) {
  struct Case {
    const char* name;
    float groundAlpha;  // 0: no ground
    float tileSize;
    bool tileOffTheEdge;
    bool layered, opaque;
  };
  const Case cases[] = {
      {"opaque ground under tiles", 1, 0.2f, false, true, true},
      {"see-through ground", 0.5f, 0.2f, false, true, false},
      {"a tile beside the ground", 1, 0.2f, true, true, false},
      {"tiles spread thin", 0, 0.05f, false, false, false},
  };
  open(300, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<vx::Object*> made;
    if (c.groundAlpha > 0) {
      made.push_back(quad({0, 0, 0}, {}, 1.6f));
      made.back()->get<vx::Sprite>()->setSortingOrder(-10);
      made.back()->get<vx::Sprite>()->setColor({1, 1, 1, c.groundAlpha});
    }
    for (int i = 0; i < vx::sdl::Painter::kLayerCacheMinItems; ++i) {
      made.push_back(quad({-0.7f + 0.2f * static_cast<float>(i % 8), -0.7f + 0.2f * static_cast<float>(i / 8), 0}, {}, c.tileSize));
      if (i % 5 == 0) made.back()->get<vx::Sprite>()->setColor({1, 1, 1, 0.5f});
    }
    if (c.tileOffTheEdge) made.push_back(quad({0.95f, 0.95f, 0}, {}, 0.2f));
    vx::Object* tank = quad({0.1f, 0.1f, 0}, {180, 0, 90}, 0.5f);
    tank->get<vx::Sprite>()->setSortingOrder(1);
    made.push_back(tank);
    paint();
    const auto direct = snapshot();
    for (int frame = 0; frame < 3; ++frame) {
      // The tank moves a little and back: every frame it is drawn directly, and so is what
      // stands under it where nothing is kept.
      tank->setPosition(Vec3{frame % 2 ? 0.1f : 0.11f, 0.1f, 0});
      paint();
      if (frame % 2) {
        EXPECT_TRUE(same(snapshot(), direct)) << "frame " << frame;
      }
    }
    const bool layered = painter->stats().layersShown == 1;
    if (GetParam() == Target::Software) {
      EXPECT_FALSE(layered);
    } else {
      EXPECT_EQ(layered, c.layered);
      EXPECT_EQ(painter->stats().layersOpaque == 1, c.opaque);
    }
    for (vx::Object* o : made) world.destroy(o);
    world.step(1.0f / 30);
  }
}

// The world's picture is kept from frame to frame and only the areas that changed are drawn
// again: after each change it shows what a painter drawing everything anew shows.
TEST_P(PainterTest, AKeptWorldPictureDrawsOnlyWhatChangedAndShowsWhatAFreshOneShows) {
  struct Case {
    const char* name;
    void (*change)(std::vector<vx::Object*>& quads, vx::World& world);
  };
  const Case cases[] = {
      {"nothing", [](std::vector<vx::Object*>&, vx::World&) {}},
      {"one moved", [](std::vector<vx::Object*>& q, vx::World&) { q[1]->setPosition(Vec3{0.32f, 0.1f, 0}); }},
      {"one turned and tinted", [](std::vector<vx::Object*>& q, vx::World&) {
         q[2]->setRotation({180, 0, 90});
         q[2]->get<vx::Sprite>()->setColor({1, 0.2f, 0.2f, 0.7f});
       }},
      {"one went away", [](std::vector<vx::Object*>& q, vx::World& w) { w.destroy(q[3]); q.erase(q.begin() + 3); }},
      {"two overlapping swapped order", [](std::vector<vx::Object*>& q, vx::World&) {
         q[1]->get<vx::Sprite>()->setSortingOrder(3);
         q[2]->get<vx::Sprite>()->setSortingOrder(2);
       }},
  };
  open(300, 200);
  std::vector<vx::Object*> quads{quad({0, 0, 0}, {}, 1.8f)};  // the ground
  quads.back()->get<vx::Sprite>()->setSortingOrder(-1);
  for (int i = 0; i < 3; ++i) {
    quads.push_back(quad({0.2f * static_cast<float>(i), 0.1f, 0}, {}, 0.4f));  // overlapping each other
    quads.back()->get<vx::Sprite>()->setSortingOrder(2 + i);
  }
  paint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(quads, world);
    world.step(1.0f / 30);
    paint();
    if (GetParam() == Target::Window) {
      EXPECT_EQ(painter->stats().areas == 0, std::string(c.name) == "nothing");
      EXPECT_EQ(paint().area.w, 300);  // the next frame, nothing changed
      EXPECT_EQ(painter->stats().areas, 0);
    }
    const auto kept = snapshot();
    painter = std::make_unique<vx::sdl::Painter>(renderer, &world.service<vx::SpriteLibrary>(), *textures, *texts);
    painter->setNativeSize({200, 100});
    paint();
    EXPECT_TRUE(same(kept, snapshot()));
  }
}

// Where the window keeps its pixels from frame to frame, only what changed is drawn into it
// again (the world smoothed and the UI over it): after each change it shows, pixel for pixel,
// what a painter drawing the whole frame anew shows.
TEST_P(PainterTest, AKeptOutputDrawsOnlyWhatChangedAndShowsWhatAWholeFrameShows) {
  if (GetParam() == Target::Software) GTEST_SKIP() << "the software renderer draws every frame whole";
  open(360, 200);  // 1.8 times the art, bars above and below
  presents = false;
  vx::DrawList ui;
  vx::DrawItem box;
  box.kind = vx::DrawItem::Kind::Box;
  box.space = vx::DrawItem::Space::Screen;
  box.bounds = {100, 60, 40, 20};  // over the world
  box.corners = {Vec2{100, 60}, Vec2{140, 60}, Vec2{140, 80}, Vec2{100, 80}};
  box.color = {0, 0, 1, 0.5f};
  vx::DrawItem text;
  text.kind = vx::DrawItem::Kind::Text;
  text.space = vx::DrawItem::Space::Screen;
  text.bounds = {150, 0, 100, 12};  // a line taller than its box: it stands out of it
  text.text = "SCORE 100";
  text.fontSize = 20;
  text.color = {1, 1, 0, 1};
  ui.items = {box, text};
  std::vector<vx::Object*> quads{quad({0, 0, 0}, {}, 1.8f)};  // the ground
  quads.back()->get<vx::Sprite>()->setSortingOrder(-1);
  for (int i = 0; i < 3; ++i) quads.push_back(quad({-0.6f + 0.5f * static_cast<float>(i), 0.1f, 0}, {}, 0.4f));

  struct Case {
    const char* name;
    std::function<void()> change;
    bool whole;  // the whole output is drawn again
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"a tank moved under the UI", [&] { quads[2]->setPosition(Vec3{0.05f, 0.2f, 0}); }, false},
      {"a tank went away", [&] { world.destroy(quads[3]); quads.pop_back(); }, false},
      {"the text changed", [&] { ui.items[1].text = "SCORE 12000"; }, false},
      {"the box moved and faded", [&] {
         ui.items[0].bounds.x = 20;
         ui.items[0].corners = {Vec2{20, 60}, Vec2{60, 60}, Vec2{60, 80}, Vec2{20, 80}};
         ui.items[0].color.a = 0.8f;
       }, false},
      {"the window was resized", [&] { resize(300, 200); }, true},  // smaller: the off-screen driver keeps its surface
      {"the pictures were lost", [&] {
         SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
         SDL_RenderClear(renderer);
         painter->forgetPictures();
       }, true},
  };
  painter->setOutputKept(true);
  paint(ui);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    world.step(1.0f / 30);
    paint(ui);
    const std::vector<SDL_Rect> drawn = painter->outputChanges();
    const SDL_Rect all{0, 0, shot->w, shot->h};
    EXPECT_EQ(drawn.size() == 1 && SDL_RectEquals(&drawn[0], &all), c.whole);
    EXPECT_EQ(drawn.empty(), std::string(c.name) == "nothing");
    paint(ui);  // the next frame, nothing changed
    EXPECT_TRUE(painter->outputChanges().empty());
    const std::vector<Rgb> kept = everyPixel();
    auto keeping = std::move(painter);
    painter = std::make_unique<vx::sdl::Painter>(renderer, &world.service<vx::SpriteLibrary>(), *textures, *texts);
    painter->setNativeSize({200, 100});
    paint(ui);
    EXPECT_EQ(differing(kept, everyPixel()), 0);
    painter = std::move(keeping);
  }
}

TEST_P(PainterTest, AroundTheWorldClipIsTheBackgroundAndBesideTheGameBlackBars) {
  open(300, 200);
  camera->clipWorldTo({-0.5f, -0.5f}, {0.5f, 0.5f});
  quad({0, 0, 0}, {}, 0.8f);
  for (int frame = 0; frame < 2; ++frame) {  // drawn whole, then kept
    SCOPED_TRACE(frame);
    const auto viewport = paint();
    ASSERT_EQ(viewport.area.y, 25);
    EXPECT_TRUE(near(pixel(150, 10), {0, 0, 0}));     // bar
    EXPECT_TRUE(near(pixel(20, 100), kBackground));  // in the game's rectangle, outside the clip
    EXPECT_TRUE(near(pixel(140, 90), kTopLeft));     // inside the clip
    EXPECT_TRUE(near(pixel(160, 110), kBottomRight));
  }
}

TEST_P(PainterTest, ASlicedUiPictureKeepsItsBordersAndStretchesItsMiddle) {
  open(200, 100);
  // 6 x 6: a 2-pixel red frame round a green middle.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool border = x < 2 || y < 2 || x > 3 || y > 3;
      static_cast<Uint32*>(s->pixels)[y * 6 + x] = SDL_MapRGBA(s->format, border ? 255 : 0, border ? 0 : 255, 0, 255);
    }
  ASSERT_EQ(IMG_SavePNG(s, (dir / "panel.png").c_str()), 0);
  SDL_FreeSurface(s);
  vx::SpriteSheet panel{"panel.png", 6, 6, 1, 0, 100};
  panel.slice = {2, 2, 2, 2};
  world.service<vx::SpriteLibrary>().add("panel", panel);
  vx::DrawItem item;
  item.kind = vx::DrawItem::Kind::Sprite;
  item.space = vx::DrawItem::Space::Screen;
  item.sprite = "panel";
  item.bounds = {0, 0, 200, 100};
  item.corners = {Vec2{0, 0}, Vec2{200, 0}, Vec2{200, 100}, Vec2{0, 100}};
  vx::DrawList ui;
  ui.items = {item};
  paint(ui);
  EXPECT_TRUE(near(pixel(1, 50), {255, 0, 0}));
  EXPECT_TRUE(near(pixel(100, 1), {255, 0, 0}));
  EXPECT_TRUE(near(pixel(4, 50), {0, 255, 0}));  // stretched whole, the frame would be 66 wide
  EXPECT_TRUE(near(pixel(100, 50), {0, 255, 0}));
}

TEST_P(PainterTest, AMissingFontOrPictureDrawsNothingAndGoesOn) {
  open(200, 100);
  vx::sdl::TextCache noFont(renderer, (dir / "missing.ttf").string());
  EXPECT_FALSE(noFont.fontUsable());
  EXPECT_EQ(noFont.get("HUD", 20).texture, nullptr);
  EXPECT_FALSE(textures->get("missing.png"));
  world.service<vx::SpriteLibrary>().add("ghost", {"missing.png", 2, 2, 1, 0, 100});
  world.create("ghost")->add<vx::Sprite>("ghost")->setSize({1, 1});
  paint();
  EXPECT_TRUE(near(pixel(100, 50), kBackground));
}

INSTANTIATE_TEST_SUITE_P(Renderers, PainterTest, ::testing::Values(Target::Software, Target::Window),
                         [](const auto& param) { return param.param == Target::Software ? "Software" : "Window"; });

}  // namespace
