// The menu action layer: keys, pads and other sources merged into one step per push, repeats
// while held, and the selection driven by them once a frame.
#include "engine/input/Input.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/UiActions.h"
#include "UiFixture.h"

namespace {

using vx::InputEvent;
using vx::Key;
using vx::UiAction;

// A source the test sets by hand, as a phone over the link would.
struct HandSource : vx::UiActionSource {
  // Stays as it is until the test changes it, since read() does not clear it. A push left in
  // pressed would be reported again on the next frame, so the loops reset it each time round.
  vx::UiActionSample next;
  vx::UiActionSample read() override { return next; }
};

TEST(UiActions, APushStepsOnceThenRepeatsWhileHeldAndAReleaseStops) {
  vx::UiActions actions;
  // The actions object takes over the source, and this reference is how the test still reaches it.
  // The cast is unchecked and holds because the object was made as a HandSource on the same line.
  auto& src = static_cast<HandSource&>(actions.addSource(std::make_unique<HandSource>()));
  actions.setRepeat({12, 4});
  std::vector<int> steps;
  // With a delay of 12 and an interval of 4, the push at frame 1 repeats at 1 + 12 = 13, then at
  // 17, 21 and 25. The next would be 29, but the key is let go after frame 25.
  for (int frame = 1; frame <= 30; ++frame) {
    src.next = {};
    if (frame <= 25) src.next.held.set(UiAction::Down);
    if (frame == 1) src.next.pressed.set(UiAction::Down);
    actions.update(frame);
    if (actions.triggered(UiAction::Down)) steps.push_back(frame);
    actions.update(frame);  // a second read in the same frame changes nothing
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 13, 17, 21, 25}));
}

TEST(UiActions, SubmitAndCancelNeverRepeatAndATapInsideOneFrameCounts) {
  vx::UiActions actions;
  auto& src = static_cast<HandSource&>(actions.addSource(std::make_unique<HandSource>()));
  int submits = 0;
  // Forty frames are far beyond the repeat delay: at a pace of 12 and 4, a direction held this
  // long would step 8 times.
  for (int frame = 1; frame <= 40; ++frame) {
    src.next = {};
    src.next.held.set(UiAction::Submit);
    if (frame == 1) src.next.pressed.set(UiAction::Submit);
    actions.update(frame);
    submits += actions.triggered(UiAction::Submit);
  }
  EXPECT_EQ(submits, 1);
  src.next = {};
  src.next.pressed.set(UiAction::Cancel);  // down and up between two frames
  actions.update(41);
  EXPECT_TRUE(actions.pressed(UiAction::Cancel));
  EXPECT_FALSE(actions.held(UiAction::Cancel));
}

TEST(UiActions, TwoSourcesHoldingOneDirectionMakeOneStepAndARemovedSourceIsSilent) {
  vx::UiActions actions;
  auto& a = static_cast<HandSource&>(actions.addSource(std::make_unique<HandSource>()));
  auto& b = static_cast<HandSource&>(actions.addSource(std::make_unique<HandSource>()));
  a.next.held.set(UiAction::Left);
  a.next.pressed.set(UiAction::Left);
  b.next = a.next;
  actions.update(1);
  EXPECT_TRUE(actions.triggered(UiAction::Left));
  // Clears the edge but leaves held set, which is what a source reports on the second frame of one
  // long push.
  a.next.pressed = {};
  b.next.pressed = {};
  actions.update(2);
  EXPECT_FALSE(actions.triggered(UiAction::Left)) << "still held on both: no second step";
  actions.removeSource(&a);
  actions.removeSource(&b);
  actions.update(3);
  EXPECT_FALSE(actions.held(UiAction::Left));
}

TEST(UiActions, IgnoreUntilLetsThePushThatOpenedAScreenGoBy) {
  vx::UiActions actions;
  auto& src = static_cast<HandSource&>(actions.addSource(std::make_unique<HandSource>()));
  // The limit is inclusive: frame 5 is still ignored and frame 6 is the first to count. The source
  // reports the same push on both, so the frame number alone makes the difference.
  actions.ignoreUntil(5);
  src.next.pressed.set(UiAction::Submit);
  actions.update(5);
  EXPECT_FALSE(actions.triggered(UiAction::Submit));
  actions.update(6);
  EXPECT_TRUE(actions.triggered(UiAction::Submit));
}

// The keyboard and pad sources read the real Input service.
struct InputActionsTest : vx::test::UiFixture {
  vx::Input& input = world.service<vx::Input>();
  vx::UiActions& actions = ui.actions();
  // Queues the whole list before stepping, so its events land in the same frame. Called without
  // events, it lets one frame pass with the keys left as they were.
  void frame(std::vector<InputEvent> events = {}) {
    for (auto& e : events) input.queue(std::move(e));
    world.stepFrames(1);
  }
  bool step(UiAction a) { return ui.actions().triggered(a); }
};

TEST_F(InputActionsTest, KeysMapToTheirActions) {
  struct Case {
    Key key;
    UiAction action;
  } cases[] = {{Key::Up, UiAction::Up},         {Key::Down, UiAction::Down},      {Key::Left, UiAction::Left},
               {Key::Right, UiAction::Right},   {Key::Enter, UiAction::Submit},   {Key::Space, UiAction::Submit},
               {Key::KeypadEnter, UiAction::Submit}, {Key::Select, UiAction::Submit}, {Key::Escape, UiAction::Cancel},
               {Key::Back, UiAction::Cancel}};
  for (const auto& c : cases) {
    frame({InputEvent::keyDown(c.key)});
    EXPECT_TRUE(step(c.action)) << vx::keyName(c.key);
    // Enter, Space, KeypadEnter and Select share Submit, so each is released before the next goes
    // down to keep their pushes apart.
    frame({InputEvent::keyUp(c.key)});
    EXPECT_FALSE(step(c.action)) << vx::keyName(c.key);
  }
  frame({InputEvent::keyDown(Key::A)});
  for (int i = 0; i < vx::kUiActionCount; ++i) EXPECT_FALSE(step(static_cast<UiAction>(i))) << "A is not a menu key";
}

TEST_F(InputActionsTest, PadButtonsMapToTheirActions) {
  namespace pad = vx::pad;
  // The button events below carry the same pad number, 2, as this connect event.
  frame({InputEvent::connect(2, "Pad")});
  struct Case {
    int button;
    UiAction action;
  } cases[] = {{pad::DpadUp, UiAction::Up},     {pad::DpadDown, UiAction::Down}, {pad::DpadLeft, UiAction::Left},
               {pad::DpadRight, UiAction::Right}, {pad::South, UiAction::Submit}, {pad::BackButton, UiAction::Cancel}};
  for (const auto& c : cases) {
    frame({InputEvent::buttonDown(2, c.button)});
    EXPECT_TRUE(step(c.action)) << c.button;
    frame({InputEvent::buttonUp(2, c.button)});
  }
  frame({InputEvent::buttonDown(2, pad::East)});
  EXPECT_FALSE(step(UiAction::Cancel)) << "B is not back";
}

TEST_F(InputActionsTest, AStickPushThatWobblesAroundTheThresholdIsOneStep) {
  frame({InputEvent::connect(1, "Pad")});
  int downs = 0;
  // Pushed down (y grows downward), wobbling between 0.45 and 0.6, then let go, then up.
  const float ys[] = {0.2f, 0.55f, 0.45f, 0.6f, 0.4f, 0.58f, 0.1f, 0.0f, 0.7f};
  // The push at 0.55 must last through the dips to 0.45 and 0.4 and end by the time the stick
  // reads 0.0, so that 0.7 counts as a new one. The first push lasts about five frames, less than
  // the 12-frame repeat delay, so a repeat cannot account for the second step.
  for (float y : ys) {
    frame({InputEvent::axis(1, vx::pad::LeftY, y)});
    downs += step(UiAction::Down);
    EXPECT_FALSE(step(UiAction::Up));
  }
  EXPECT_EQ(downs, 2) << "the first push, then the push after letting go";
  frame({InputEvent::axis(1, vx::pad::LeftY, -0.9f)});
  EXPECT_TRUE(step(UiAction::Up)) << "swung straight to the other side";
  frame({InputEvent::disconnect(1)});
  EXPECT_FALSE(ui.actions().held(UiAction::Up)) << "an unplugged pad holds nothing";
}

TEST_F(InputActionsTest, ActionsMoveTheSelectionAndSubmitClicksOncePerPush) {
  int clicks = 0;
  vx::Button* top = button("top", {100, 100, 200, 50});
  vx::Button* bottom = button("bottom", {100, 200, 200, 50}, &clicks);
  ui.select(&top->object());
  frame({InputEvent::keyDown(Key::Down)});
  EXPECT_EQ(ui.selected(), &bottom->object());
  // The release and the new push share one frame, so Down is no longer held while Enter is. The 20
  // frames that follow outlast the repeat delay, so a repeating Submit would have clicked again.
  frame({InputEvent::keyUp(Key::Down), InputEvent::keyDown(Key::Enter)});
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(clicks, 1) << "holding Enter clicks once";
  // The top button lies straight above, so without this call the Up push would move the selection
  // back to it.
  ui.setActionsDriveSelection(false);
  frame({InputEvent::keyDown(Key::Up)});
  EXPECT_EQ(ui.selected(), &bottom->object()) << "a screen that drives the selection itself";
}

TEST_F(InputActionsTest, WithNothingSelectedThePushPicksTheFirstControl) {
  vx::Button* first = button("first", {100, 100, 200, 50});
  button("second", {100, 200, 200, 50});
  // Down selects the first button and does not go on to the second: the push is used up in making
  // a selection.
  frame({InputEvent::keyDown(Key::Down)});
  EXPECT_EQ(ui.selected(), &first->object());
}

TEST_F(InputActionsTest, AHeldArrowWalksAListAtTheRepeatPace) {
  std::vector<vx::Button*> rows;
  for (int i = 0; i < 6; ++i) rows.push_back(button("row" + std::to_string(i), {100, 50.0f + 60 * i, 200, 50}));
  ui.select(&rows[0]->object());
  frame({InputEvent::keyDown(Key::Down)});
  EXPECT_EQ(ui.selected(), &rows[1]->object());
  // The push was frame 1, so these 11 bring the count to 12. The next frame is the 13th, where the
  // first repeat is due, and the second comes 4 frames later, at 17.
  for (int i = 0; i < 11; ++i) frame();
  EXPECT_EQ(ui.selected(), &rows[1]->object()) << "no repeat before the delay";
  frame();
  EXPECT_EQ(ui.selected(), &rows[2]->object());
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(ui.selected(), &rows[3]->object());
}

}  // namespace
