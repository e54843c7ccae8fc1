/*
 * Feeds presses, moves and releases to the UI system in screen coordinates and checks which object
 * answers. The press decides the receiver: the topmost object under the point, or a parent of it
 * that holds a control or drag handler. Later moves and the release with the same pointer id go to
 * that receiver, even outside its rectangle. Each id is tracked separately, so two fingers can
 * work at once.
 */
#include "engine/ui/DragHandler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "UiFixture.h"

namespace {

using vx::Vec2;

// The button covers 100 to 300 across and 100 to 180 down, which the points in the tests rely on.
struct PointerTest : vx::test::UiFixture {
  int clicks = 0;
  vx::Button* ok = button("ok", {100, 100, 200, 80}, &clicks);
};

TEST_F(PointerTest, ReleaseInsideClicksAndDraggingOffCancels) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // down at the first point, moves, up at the last
    int clicks;
  } cases[] = {
      {"tap", {{150, 150}, {150, 150}}, 1},
      {"wiggle inside", {{110, 110}, {290, 170}, {200, 140}}, 1},
      {"drag off", {{150, 150}, {400, 150}}, 0},
      {"off and back", {{150, 150}, {400, 150}, {160, 150}}, 1},
      {"down outside, up inside", {{50, 50}, {150, 150}}, 0},
  };
  for (const auto& c : cases) {
    clicks = 0;
    ui.pointerDown(1, c.path.front());
    // Sends the points between the first and the last. A path of two points sends no move at all,
    // so "drag off" is cancelled by the release position alone.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) ui.pointerMove(1, c.path[i]);
    ui.pointerUp(1, c.path.back());
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(PointerTest, PressShowsPressedWhileInsideAndSelectsTheControl) {
  ui.pointerDown(1, {150, 150});
  EXPECT_EQ(ui.selected(), &ok->object()) << "a touched control becomes the selection";
  EXPECT_EQ(ok->state(), vx::Selectable::State::Pressed);
  ui.pointerMove(1, {500, 500});
  // Leaving the rectangle ends the pressed look, but the control is still selected and so shows as
  // highlighted rather than normal.
  EXPECT_EQ(ok->state(), vx::Selectable::State::Highlighted);
  // The state changes at once, while the image's tint is read after a frame.
  world.stepFrames(1);
  EXPECT_EQ(ok->object().get<vx::Image>()->stateTint(), ok->tints().highlighted);
  ui.pointerUp(1, {500, 500});
  ok->setInteractable(false);
  world.stepFrames(1);
  EXPECT_EQ(ok->object().get<vx::Image>()->drawColor(), ok->tints().disabled);
}

TEST_F(PointerTest, TheTopmostThingUnderThePointerTakesIt) {
  // A panel drawn over the button shields it; a label child of a button passes to the button.
  vx::Object* panel = box("panel", {0, 0, 250, 400});
  // The picture gives the panel something to hit. It covers {150, 150}, which is also inside the
  // button.
  panel->add<vx::Image>(vx::Color::black());
  ui.pointerDown(1, {150, 150});
  ui.pointerUp(1, {150, 150});
  EXPECT_EQ(clicks, 0);
  panel->setActive(false);
  vx::Object* text = box("text", {10, 10, 50, 20}, &ok->object());
  text->add<vx::Image>();  // a child picture with no control of its own
  ui.pointerDown(1, {115, 115});
  ui.pointerUp(1, {115, 115});
  EXPECT_EQ(clicks, 1);
  // The hit test reports the child picture itself. Passing the press up to the button is a
  // separate step.
  EXPECT_EQ(ui.hitTest({115, 115}), text);
}

TEST_F(PointerTest, DisabledControlsSwallowThePress) {
  ok->setInteractable(false);
  ui.pointerDown(1, {150, 150});
  // A disabled control takes the press without the pointer being recorded as held, so the release
  // finds nothing to click.
  EXPECT_FALSE(ui.isPointerDown(1));
  ui.pointerUp(1, {150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.selected(), nullptr);
}

TEST_F(PointerTest, SliderFollowsTheDragClampedToItsRange) {
  vx::Object* track = box("volume", {400, 300, 200, 30});  // x 400..600
  auto* slider = track->add<vx::Slider>();
  slider->setWholeNumbers(true);
  std::vector<float> seen;
  slider->setOnChange([&](float v) { seen.push_back(v); });
  vx::Object* fill = world.create("fill", track);
  auto* fillLayout = fill->add<vx::RectLayout>();
  // Stretched over the track first. The slider then sets how much of it is covered.
  fillLayout->stretch();
  slider->setFill(fillLayout);

  // The track is 200 pixels wide for a range of 100, so two pixels make one step: 50 pixels in
  // gives 25.
  ui.pointerDown(2, {450, 310});        // a quarter of the way
  ui.pointerMove(2, {451, 330});        // 25.5 rounds to 26
  ui.pointerMove(2, {900, 500});        // far off to the right: clamped, still dragging
  EXPECT_EQ(slider->value(), 100);
  ui.pointerMove(2, {100, 310});
  ui.pointerUp(2, {100, 310});
  EXPECT_EQ(slider->value(), 0);
  // Four entries for five calls: the release at the position of the last move changes nothing and
  // is not reported.
  EXPECT_EQ(seen, (std::vector<float>{25, 26, 100, 0}));
  ui.pointerMove(2, {500, 310});
  EXPECT_EQ(slider->value(), 0) << "after the release moves do nothing";

  slider->setValue(30);
  // 30 of 100 along a 200-pixel track is 60 pixels.
  EXPECT_EQ(fillLayout->rect(), (vx::Rect{400, 300, 60, 30}));
  slider->setRange(50, 80);
  // The old value of 30 lies below the new range and is raised to its minimum.
  EXPECT_EQ(slider->value(), 50);
}

// An on-screen joystick as a behaviour that handles drags itself.
struct Pad : vx::Behaviour, vx::DragHandler {
  std::vector<std::string> log;
  void onPress(const vx::DragEvent& e) override { log.push_back("press " + where(e)); }
  void onDrag(const vx::DragEvent& e) override { log.push_back("drag " + where(e)); }
  void onRelease(const vx::DragEvent& e) override { log.push_back("release " + where(e)); }
  // Records x cut to a whole number and whether the pointer is inside. The y coordinate is left
  // out, so vertical movement doesn't show in the log.
  static std::string where(const vx::DragEvent& e) {
    return std::to_string(static_cast<int>(e.position.x)) + (e.inside ? " in" : " out");
  }
};

TEST_F(PointerTest, DragHandlersFollowTheirPointerAndOthersStayIndependent) {
  vx::Object* padObject = box("pad", {800, 400, 200, 200});
  padObject->add<vx::Image>();
  auto* pad = padObject->add<Pad>();
  // The knob covers 850 to 950 across and 450 to 550 down. It has a picture but no handler, so a
  // press on it has to reach the pad above it in the tree.
  vx::Object* knob = box("knob", {50, 50, 100, 100}, padObject);
  knob->add<vx::Image>();

  // The two pointers overlap in time, and neither may disturb the other: the pad keeps pointer 3
  // while the button gets its full click from pointer 4.
  ui.pointerDown(3, {900, 500});   // on the knob: goes to the pad
  ui.pointerDown(4, {150, 150});   // a second finger taps the button meanwhile
  ui.pointerMove(3, {1100, 500});  // dragged off the pad
  ui.pointerUp(4, {150, 150});
  ui.pointerUp(3, {1100, 520});
  EXPECT_EQ(pad->log, (std::vector<std::string>{"press 900 in", "drag 1100 out", "release 1100 out"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DragEventsComponentCarriesCallbacksWithPositions) {
  vx::Object* area = box("area", {800, 400, 200, 200});
  auto* events = area->add<vx::DragEvents>();
  std::vector<Vec2> deltas;
  Vec2 pressedAt;
  events->pressed = [&](const vx::DragEvent& e) { pressedAt = e.pressPosition; };
  // The delta is measured from the previous position and not from the press: from {820, 415} to
  // {830, 405} is {10, -10}.
  events->dragged = [&](const vx::DragEvent& e) { deltas.push_back(e.delta); };
  ui.pointerDown(1, {810, 410});
  ui.pointerMove(1, {820, 415});
  ui.pointerMove(1, {830, 405});
  ui.pointerUp(1, {830, 405});
  EXPECT_EQ(pressedAt, (Vec2{810, 410}));
  EXPECT_EQ(deltas, (std::vector<Vec2>{{10, 5}, {10, -10}}));
}

TEST_F(PointerTest, AControlDestroyedWhilePressedIsNotClicked) {
  ui.pointerDown(1, {150, 150});
  // Destruction is only queued here and completes in the frame below, so the release arrives while
  // the button is on its way out.
  world.destroy(&ok->object());
  ui.pointerUp(1, {150, 150});
  world.stepFrames(1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
