/*
 * Builds the draw list for small scenes and compares its items with the expected order,
 * rectangles, colours and frames. World sprites and UI objects end up in one list, where a later
 * item is drawn over an earlier one. The selected control adds items of its own for the selection
 * frame. Tints and animator states are brought up to date by a frame, so the tests that check them
 * step the world before building the list.
 */
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiDraw.h"
#include "UiFixture.h"

namespace {

struct UiDrawTest : vx::test::UiFixture {
  // Turns the list into the names of the objects its items came from, so a drawing order can be
  // compared as plain text.
  std::vector<std::string> names(const vx::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items) out.push_back(item.source->name());
    return out;
  }
};

TEST_F(UiDrawTest, WorldSpritesFirstThenCanvasesInOrderParentsBeforeChildren) {
  world.create("camera")->add<vx::Camera>();
  vx::Object* tank = world.create("tank");
  tank->add<vx::Sprite>("tank")->setSize({1, 1});

  vx::Object* menu = world.create("Menu");
  // This canvas is created before the HUD objects, yet its panel comes out last, because the
  // sorting order of 5 counts and not the order of creation.
  menu->add<vx::Canvas>()->setSortingOrder(5);
  box("menuPanel", {0, 0, 400, 300}, menu)->add<vx::Image>();
  box("hud", {0, 0, 100, 50})->add<vx::Image>();
  vx::Object* lives = box("lives", {0, 0, 80, 40}, world.findObject("hud"));
  lives->add<vx::Label>("3");
  // An image that is not visible adds no item, so its name is absent from the expected list.
  box("hidden", {0, 0, 10, 10})->add<vx::Image>()->setVisible(false);

  const vx::DrawList list = vx::buildDrawList(world);
  EXPECT_EQ(names(list), (std::vector<std::string>{"tank", "hud", "lives", "menuPanel"}));
  EXPECT_EQ(list.items[0].space, vx::DrawItem::Space::World);
  EXPECT_EQ(list.items[1].kind, vx::DrawItem::Kind::Box);
  EXPECT_EQ(list.items[2].kind, vx::DrawItem::Kind::Text);
}

TEST_F(UiDrawTest, ItemsCarryScreenRectanglesScaledTextAndStateTints) {
  ui.setScreenSize({1920, 1080});
  int clicks = 0;
  vx::Button* play = button("play", {100, 100, 200, 80}, &clicks);
  vx::Object* caption = box("caption", {0, 0, 200, 80}, &play->object());
  auto* label = caption->add<vx::Label>("PLAY", 32);
  label->setAlign(vx::TextAlign::Center);
  ui.select(&play->object());
  world.stepFrames(1);

  const vx::DrawList list = vx::buildDrawList(world);
  // Two objects are drawn, and the selection frame is the third item.
  ASSERT_EQ(list.items.size(), 3u);
  // The screen is 1.5 times the reference size: 100 becomes 150, and 200 x 80 becomes 300 x 120.
  EXPECT_EQ(list.items[0].bounds, (vx::Rect{150, 150, 300, 120}));
  EXPECT_EQ(list.items[0].color, play->tints().highlighted) << "selected: highlighted tint";
  EXPECT_EQ(list.items[1].sprite, ui.selectionFrame().sprite) << "the selection frame, over the button, under its caption";
  // The margin is 6 x 1.5 = 9 pixels on each side: 150 - 9 = 141, 300 + 18 = 318 and 120 + 18 =
  // 138.
  EXPECT_EQ(list.items[1].bounds, (vx::Rect{141, 141, 318, 138})) << "6 canvas units outside, scaled 1.5";
  EXPECT_EQ(list.items[2].text, "PLAY");
  // Font sizes scale with the canvas as well: 32 x 1.5 = 48.
  EXPECT_FLOAT_EQ(list.items[2].fontSize, 48);
  EXPECT_EQ(list.items[2].align, vx::TextAlign::Center);
  EXPECT_FALSE(list.hasCamera);
  EXPECT_EQ(list.screenSize, (vx::Vec2{1920, 1080}));
}

}  // namespace

namespace {

TEST_F(UiDrawTest, AnAnimatorDrivesAUiImage) {
  // A level button's locked look is an animator state on its image.
  vx::Button* level = button("level5", {100, 100, 80, 80});
  // The "locked" state shows frame 1 and has a condition on islock. The "open" state shows frame 0
  // and has none.
  auto* anim = level->object().add<vx::Animator>(std::vector<vx::AnimState>{
      {"locked", "level_button", 1, 1, 0, true, "", {{"islock", vx::AnimCondition::Op::Equal, 1}}},
      {"open", "level_button", 0, 1, 0, true, "", {}}});
  world.stepFrames(1);
  // With islock not yet set the condition fails, so "open" applies although "locked" is listed
  // first.
  EXPECT_EQ(level->object().get<vx::Image>()->frame(), 0);
  // A bool set to true satisfies the condition that compares the parameter with 1.
  anim->setBool("islock", true);
  world.stepFrames(1);
  const vx::DrawList list = vx::buildDrawList(world);
  // The button is not selected, so no frame item joins its image.
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_EQ(list.items[0].sprite, "level_button");
  EXPECT_EQ(list.items[0].frame, 1);
}

}  // namespace

namespace {

TEST_F(UiDrawTest, TheSelectionFrameFollowsTheSelectionInTheDrawList) {
  vx::Button* a = button("a", {100, 100, 200, 50});
  vx::Button* b = button("b", {100, 200, 200, 50});
  world.stepFrames(1);
  // Builds a new list on every call, so the result reflects the current selection and style. The
  // rectangles are copied out because the items belong to the local list, which is gone after the
  // return.
  auto frameOf = [&](const vx::Object* o) {  // the frame items' rectangles
    const vx::DrawList list = vx::buildDrawList(world);
    std::vector<vx::Rect> out;
    for (const auto* item : vx::selectionFrameItems(list, o, ui.selectionFrame())) out.push_back(item->bounds);
    return out;
  };
  EXPECT_TRUE(frameOf(&a->object()).empty()) << "nothing selected, nothing framed";
  ui.select(&a->object());
  ASSERT_EQ(frameOf(&a->object()).size(), 1u);
  // The frame reaches 6 units beyond the button on each side: 100 - 6 = 94, 200 + 12 = 212 and 50
  // + 12 = 62.
  EXPECT_EQ(frameOf(&a->object())[0], (vx::Rect{94, 94, 212, 62}));
  ui.select(&b->object());
  EXPECT_TRUE(frameOf(&a->object()).empty());
  EXPECT_EQ(frameOf(&b->object()).size(), 1u);

  vx::SelectionFrameStyle bars;
  bars.sprite.clear();
  bars.thickness = 4;
  ui.setSelectionFrame(bars);
  const auto items = frameOf(&b->object());
  ASSERT_EQ(items.size(), 4u) << "without a picture: four bars";
  // The first bar runs along the top edge of the same outline: y = 200 - 6 = 194, the full width
  // of 212, and the thickness of 4 as its height.
  EXPECT_EQ(items[0], (vx::Rect{94, 194, 212, 4}));

  vx::SelectionFrameStyle hidden;
  hidden.shown = false;
  ui.setSelectionFrame(hidden);
  EXPECT_TRUE(frameOf(&b->object()).empty());
  // The default style is put back first, so that the empty result below comes from the hidden
  // control and not from the hidden frame.
  ui.setSelectionFrame({});
  b->object().setActive(false);
  EXPECT_TRUE(frameOf(&b->object()).empty()) << "a hidden control is not framed";
}

}  // namespace
