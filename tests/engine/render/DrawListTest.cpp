/*
 * Checks how the sprites of a world become a sorted list of screen quads, and how the sprite
 * manifest gives them their sizes. The fixture sets up a camera at the origin and loads two sheets
 * into the world's own library. Tests then create sprites and collect them, comparing either the
 * names in drawing order or the exact corners and clip rectangle. The last test uses a library on
 * its own, without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace {

using vx::Vec2;

struct DrawFixture : ::testing::Test {
  vx::World world;
  DrawFixture() {
    auto* cam = world.create("camera")->add<vx::Camera>();
    cam->setHalfHeight(3.6f);  // 100 pixels a unit, centre (640, 360)
    auto& lib = world.service<vx::SpriteLibrary>();
    // The forest entry's own pixelsPerUnit overrides the manifest's 100: its 24 pixels make 0.36
    // units, while the tank's 40 x 20 make 0.4 x 0.2.
    EXPECT_TRUE(lib.loadJson(R"({"pixelsPerUnit": 100, "sprites": {
        "tank": {"file": "tank.png", "frameWidth": 40, "frameHeight": 20, "frames": 2},
        "forest": {"file": "forest.png", "frameWidth": 24, "frameHeight": 24, "pixelsPerUnit": 66.6667}}})"));
  }
  vx::Sprite* sprite(const char* name, const char* sheet, int order, vx::Vec3 at = {}) {
    vx::Object* o = world.create(name);
    o->setPosition(at);
    auto* s = o->add<vx::Sprite>(sheet);
    s->setSortingOrder(order);
    return s;
  }
  // Collects into a fresh list each time and returns the names given to the objects, not those of
  // their sheets, so two sprites of one sheet can be told apart.
  std::vector<std::string> order() {
    vx::DrawList list;
    vx::collectSprites(world, list);
    std::vector<std::string> names;
    for (const auto& item : list.items) names.push_back(item.source->name());
    return names;
  }
};

TEST_F(DrawFixture, SortingOrderPutsForestAboveTanksAndTiesKeepCreationOrder) {
  sprite("forest", "forest", 2);
  sprite("tank1", "tank", 1);
  sprite("brick", "forest", 0);
  sprite("tank2", "tank", 1);
  EXPECT_EQ(order(), (std::vector<std::string>{"brick", "tank1", "tank2", "forest"}));
}

TEST_F(DrawFixture, HiddenInactiveTransparentAndOffScreenSpritesAreLeftOut) {
  sprite("shown", "tank", 0);
  sprite("hidden", "tank", 0)->setVisible(false);
  sprite("inactive", "tank", 0)->object().setActive(false);
  sprite("transparent", "tank", 0)->setColor(vx::Color::white().withAlpha(0));
  sprite("parked", "tank", 0, {-1000, -1000, 0});
  // A sheet the library doesn't know leaves the sprite out of the list without failing the
  // collection.
  sprite("unknown", "no such sheet", 0);
  EXPECT_EQ(order(), (std::vector<std::string>{"shown"}));
}

TEST_F(DrawFixture, ACameraWorldClipLeavesOutWhatLiesWhollyOutsideAndNamesItsScreenRectangle) {
  vx::Camera::main(world)->clipWorldTo({-1, -1}, {2, 1});
  sprite("inside", "tank", 0);
  // The tank is 0.4 wide and centred on the clip's right edge, so it spans 1.8 to 2.2 and still
  // overlaps the clip. The next one starts at 2.3 and doesn't.
  sprite("across the edge", "tank", 0, {2, 0, 0});
  sprite("outside", "tank", 0, {2.5f, 0, 0});  // on screen, but right of the clip
  EXPECT_EQ(order(), (std::vector<std::string>{"inside", "across the edge"}));
  vx::DrawList list;
  vx::collectSprites(world, list);
  ASSERT_TRUE(list.worldClip.has_value());
  // World (-1, 1) is the clip's top-left corner on screen: 640 - 100 and 360 - 100. Its 3 x 2
  // units make the 300 x 200 pixels.
  EXPECT_EQ(*list.worldClip, (vx::Rect{540, 260, 300, 200}));

  vx::Camera::main(world)->clearWorldClip();
  // The same list is filled again, so collecting must also reset the clip left from the call
  // before.
  vx::collectSprites(world, list);
  EXPECT_FALSE(list.worldClip.has_value());
}

TEST_F(DrawFixture, QuadFollowsSizePositionRotationAndMirror) {
  // Facing "LEFT" (180, 0, 90) maps local (x, y) to (-y, -x): a quarter turn and a mirror, so the
  // corners run anticlockwise on screen. Tank frame 40 x 20 pixels at 100 a unit: 0.4 x 0.2 units.
  auto* tank = sprite("tank", "tank", 0, {1, 0, 0});
  tank->object().setRotation({180, 0, 90});
  EXPECT_NEAR(tank->size().x, 0.4f, 1e-6);
  vx::DrawList list;
  vx::collectSprites(world, list);
  ASSERT_EQ(list.items.size(), 1u);
  // Corners come in the sprite's local order: top-left, top-right, bottom-right, bottom-left.
  // Local top-right (0.2, 0.1) turns into (-0.1, -0.2), which lands at screen (730, 380).
  const auto& c = list.items[0].corners;
  // Local top-left (-0.2, 0.1) -> world (1 - 0.1, 0.2) -> screen (730, 340).
  const Vec2 expected[4] = {{730, 340}, {730, 380}, {750, 380}, {750, 340}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c[static_cast<size_t>(i)].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(c[static_cast<size_t>(i)].y, expected[i].y, 1e-3) << i;
  }
  // The quarter turn swaps the sides, so the 40 x 20 frame covers 20 x 40 pixels.
  EXPECT_EQ(list.items[0].bounds, (vx::Rect{730, 340, 20, 40}));
}

TEST_F(DrawFixture, NoCameraNoWorldItems) {
  sprite("tank", "tank", 0);
  world.findComponent<vx::Camera>()->setEnabled(false);
  vx::DrawList list;
  vx::collectSprites(world, list);
  EXPECT_FALSE(list.hasCamera);
  EXPECT_TRUE(list.items.empty());
}

TEST(SpriteLibrary, ManifestGivesWorldSizesAndRejectsWhatIsNotAManifest) {
  vx::SpriteLibrary lib;
  ASSERT_TRUE(lib.loadJson(R"({"sprites": {"brick": {"file": "b.png", "frameWidth": 16, "frameHeight": 16},
                                            "broken": {"frameWidth": 16}}})"));
  // Neither the manifest nor the entry gives a pixelsPerUnit here, so the size below comes from
  // the library's default scale. The broken entry doesn't spoil its neighbour.
  ASSERT_NE(lib.find("brick"), nullptr);
  EXPECT_EQ(lib.find("broken"), nullptr) << "an entry without a file is skipped";
  EXPECT_NEAR(lib.find("brick")->worldSize().x, 0.24f, 1e-4) << "16 pixels at 66.6667 a unit is one tile";
  // This is valid JSON but an array, and the next text doesn't parse at all; both are refused.
  EXPECT_FALSE(lib.loadJson("[1, 2]"));
  EXPECT_FALSE(lib.loadJson("{oops"));
}

}  // namespace
