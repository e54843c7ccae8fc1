// Modal panels: a panel shown over a screen owns the selection until it closes.
#include "engine/input/Input.h"
#include "engine/ui/FocusScope.h"
#include "UiFixture.h"

namespace {

using vx::InputEvent;
using vx::Key;

// Play and options lie on the screen behind, volume and resume inside a panel that starts hidden.
// Panel children use panel-local positions: volume at {50, 50} in a panel at {400, 100} lands at
// {450, 150} on screen.
struct FocusTest : vx::test::UiFixture {
  int playClicks = 0, resumeClicks = 0;
  vx::Button* play = button("play", {100, 300, 200, 50}, &playClicks);
  vx::Button* options = button("options", {100, 400, 200, 50});
  vx::Object* panel = box("panel", {400, 100, 400, 400});
  // These stay null until the constructor body, which builds them as children of the panel.
  vx::Button* resume = nullptr;
  vx::Button* volume = nullptr;
  vx::FocusScope* scope = nullptr;

  FocusTest() {
    panel->add<vx::Image>(vx::Color{0, 0, 0, 0.8f});
    volume = button("volume", {50, 50, 200, 50}, nullptr, panel);
    resume = button("resume", {50, 150, 200, 50}, &resumeClicks, panel);
    scope = panel->add<vx::FocusScope>();
    // Hiding comes before the select below, because a selection asked for behind an open panel has
    // to wait for it to close.
    panel->setActive(false);
    ui.select(&options->object());
    world.stepFrames(1);
  }
  // Down and up each get a frame of their own, so the key is released again before the next call.
  // One call advances the world by two frames.
  void key(Key k) {
    world.service<vx::Input>().queue(InputEvent::keyDown(k));
    world.stepFrames(1);
    world.service<vx::Input>().queue(InputEvent::keyUp(k));
    world.stepFrames(1);
  }
};

TEST_F(FocusTest, OpeningSelectsInsideAndClosingGivesTheSelectionBack) {
  panel->setActive(true);
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), &volume->object()) << "the panel's first control";
  EXPECT_EQ(ui.modalScope(), scope);
  panel->setActive(false);
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), &options->object());
  EXPECT_EQ(ui.modalScope(), nullptr);
}

// No frame is stepped between opening and the checks: the scope takes the selection within
// setActive itself.
TEST_F(FocusTest, TheFirstSelectedControlCanBeSet) {
  scope->setFirstSelected(&resume->object());
  panel->setActive(true);
  EXPECT_EQ(ui.modalScope(), scope);
  EXPECT_EQ(ui.selected(), &resume->object());
}

TEST_F(FocusTest, NavigationAndSubmitStayInsideTheOpenPanel) {
  panel->setActive(true);
  world.stepFrames(1);
  key(Key::Down);
  EXPECT_EQ(ui.selected(), &resume->object());
  key(Key::Left);  // play and options lie to the left, outside the panel
  EXPECT_EQ(ui.selected(), &resume->object());
  // Four controls exist, but while the panel is open the list holds just volume and resume.
  EXPECT_TRUE(ui.selectables().size() == 2u);
  key(Key::Enter);
  EXPECT_EQ(resumeClicks, 1);
  EXPECT_EQ(playClicks, 0);
}

TEST_F(FocusTest, PointersOutsideTheOpenPanelAreSwallowed) {
  panel->setActive(true);
  ui.pointerDown(0, {150, 320});
  ui.pointerUp(0, {150, 320});
  EXPECT_EQ(playClicks, 0);
  EXPECT_NE(ui.selected(), &play->object());
  // Resume spans 450 to 650 across and 250 to 300 down, so this point hits it and shows that the
  // panel's own controls still take pointers.
  ui.pointerDown(0, {500, 270});
  ui.pointerUp(0, {500, 270});
  EXPECT_EQ(resumeClicks, 1);
}

TEST_F(FocusTest, ASelectionAskedForBehindThePanelWaitsForItToClose) {
  panel->setActive(true);
  // The request leaves volume selected, yet it replaces options as the selection to return to.
  ui.select(&play->object());
  EXPECT_EQ(ui.selected(), &volume->object());
  panel->setActive(false);
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), &play->object());
}

TEST_F(FocusTest, ASelectionMadeAfterClosingIsKept) {
  panel->setActive(true);
  world.stepFrames(1);
  panel->setActive(false);
  // This falls between closing and the next frame, so handing options back must not overwrite the
  // newer choice.
  ui.select(&play->object());  // the screen picks its own control as the panel closes
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), &play->object());
}

TEST_F(FocusTest, APanelOverAPanelOwnsTheSelectionUntilItClosesThenTheFirstAgain) {
  panel->setActive(true);
  world.stepFrames(1);
  // Moving on to resume first lets the last check tell a restored selection from a fresh start at
  // volume.
  key(Key::Down);
  vx::Object* inner = box("inner", {0, 0, 300, 100}, panel);
  vx::Button* ok = button("ok", {10, 10, 100, 40}, nullptr, inner);
  // The scope joins an object that is already active, so it has to take over without a setActive
  // call.
  inner->add<vx::FocusScope>();
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), &ok->object());
  key(Key::Down);
  EXPECT_EQ(ui.selected(), &ok->object()) << "the outer panel's controls are out of reach";
  inner->setActive(false);
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), &resume->object());
}

TEST_F(FocusTest, ADestroyedPanelReleasesTheSelection) {
  panel->setActive(true);
  world.stepFrames(1);
  // The panel is destroyed while still open, so no setActive(false) announces the close.
  world.destroy(panel);
  world.stepFrames(2);
  EXPECT_EQ(ui.modalScope(), nullptr);
  key(Key::Down);
  EXPECT_NE(ui.selected(), nullptr) << "the screen behind is reachable again";
}

}  // namespace

namespace {

TEST_F(FocusTest, OfTwoPanelsShownTogetherTheOneDrawnOnTopOwnsTheSelection) {
  vx::Object* over = box("over", {420, 120, 300, 200});
  vx::Button* answer = button("answer", {10, 10, 100, 40}, nullptr, over);
  over->add<vx::FocusScope>();
  over->setActive(false);
  world.stepFrames(1);
  // The panel is activated second, so if the latest to open won, it would own the selection. The
  // expected owner shows that drawing order decides.
  over->setActive(true);  // shown in the same frame as the panel it lies over
  panel->setActive(true);
  world.stepFrames(1);
  EXPECT_EQ(ui.modalScope(), over->get<vx::FocusScope>());
  EXPECT_EQ(ui.selected(), &answer->object());
}

}  // namespace
