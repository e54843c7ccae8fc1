/*
 * Moves the selection by direction, submits to the selected control and checks where the selection
 * ends up. The tests share a fixture with nine evenly spaced buttons, and from() selects one,
 * navigates once and reports the name now selected. Later tests add a toggle and a slider, which
 * react to submit and to sideways moves in their own way. The last one covers controls that vanish
 * while selected.
 */
#include <map>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "UiFixture.h"

namespace {

using vx::NavDirection;
using vx::Rect;

// A 3 x 3 grid of buttons named by row and column, "00" top-left, 200 apart across, 150 down.
struct GridTest : vx::test::UiFixture {
  std::map<std::string, vx::Button*> grid;
  GridTest() {
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const std::string name = std::to_string(r) + std::to_string(c);
        // For example "12" lands at x = 100 + 400 = 500 and y = 100 + 150 = 250.
        grid[name] = button(name, {100.0f + 200 * c, 100.0f + 150 * r, 120, 60});
      }
  }
  // Returns the starting name when the move finds nothing, and an empty string when nothing is
  // selected. The start must name a button in the grid, because operator[] would otherwise insert
  // a null entry.
  std::string from(const std::string& start, NavDirection dir) {
    ui.select(&grid[start]->object());
    ui.navigate(dir);
    vx::Object* now = ui.selected();
    return now ? now->name() : "";
  }
};

TEST_F(GridTest, NavigationPicksTheSpatialNeighbour) {
  // Being in line counts for more than being near. From "10" to the right with "11" unavailable,
  // "12" is 400 away and still beats "01" and "21", which are 250 away diagonally.
  struct Case {
    const char* start;
    NavDirection dir;
    std::vector<std::string> disabled, inactive;
    const char* expected;
  } cases[] = {
      {"11", NavDirection::Up, {}, {}, "01"},
      {"11", NavDirection::Down, {}, {}, "21"},
      {"11", NavDirection::Left, {}, {}, "10"},
      {"11", NavDirection::Right, {}, {}, "12"},
      {"02", NavDirection::Right, {}, {}, "02"},  // the edge: nothing further, selection stays
      {"00", NavDirection::Up, {}, {}, "00"},
      {"10", NavDirection::Right, {"11"}, {}, "12"},  // skips the disabled one, straight across wins
      {"10", NavDirection::Right, {}, {"11"}, "12"},  // skips the inactive one
      {"01", NavDirection::Down, {"11", "21"}, {}, "10"},  // column empty below: nearest diagonal, ties to the first
      {"00", NavDirection::Right, {"01", "02"}, {}, "11"},
  };
  for (const auto& c : cases) {
    // Cases disable or hide buttons in the shared grid, so all nine are restored before the next
    // case applies its own lists.
    for (auto& [name, b] : grid) {
      b->setInteractable(true);
      b->object().setActive(true);
    }
    for (const auto& name : c.disabled) grid[name]->setInteractable(false);
    for (const auto& name : c.inactive) grid[name]->object().setActive(false);
    EXPECT_EQ(from(c.start, c.dir), c.expected) << c.start << " dir " << static_cast<int>(c.dir);
  }
}

TEST_F(GridTest, ExplicitNeighboursOverrideTheSearch) {
  grid["00"]->setNeighbour(NavDirection::Right, &grid["22"]->object());
  EXPECT_EQ(from("00", NavDirection::Right), "22");
  // The search would have found "01" to the right, but a set neighbour is final for its direction
  // even when it is unavailable.
  grid["22"]->setInteractable(false);
  EXPECT_EQ(from("00", NavDirection::Right), "00") << "an explicit neighbour that cannot take it blocks the move";
  EXPECT_EQ(from("00", NavDirection::Down), "10") << "other directions still search";
}

TEST_F(GridTest, ControlsOffScreenAreNotNavigatedTo) {
  // A second page of level buttons waits one page width to the right.
  button("page2", {2100, 100, 120, 60});
  // The extra button is level with "02" and to its right, so position alone would make it the next
  // stop. Lying beyond the 1280-wide screen rules it out.
  EXPECT_EQ(from("02", NavDirection::Right), "02");
}

TEST_F(GridTest, NavigateWithoutASelectionDoesNothing) {
  EXPECT_FALSE(ui.navigate(NavDirection::Down));
  EXPECT_EQ(ui.selected(), nullptr);
}

TEST_F(GridTest, SubmitClicksTheSelectedButtonOnlyWhenItCanAct) {
  int clicks = 0;
  vx::Button* ok = button("ok", {500, 600, 100, 40}, &clicks);
  EXPECT_FALSE(ui.submit()) << "nothing selected";
  ui.select(&ok->object());
  EXPECT_TRUE(ui.submit());
  EXPECT_EQ(clicks, 1);
  // The button is disabled after it was selected, so submit has to check the control's state at
  // the time of the call.
  ok->setInteractable(false);
  EXPECT_FALSE(ui.submit());
  EXPECT_EQ(clicks, 1);
}

TEST_F(GridTest, SubmitFlipsAToggleAndSlidersStepSideways) {
  vx::Object* mute = box("mute", {500, 600, 40, 40});
  auto* toggle = mute->add<vx::Toggle>();
  std::vector<bool> changes;
  toggle->setOnChange([&](bool on) { changes.push_back(on); });
  ui.select(mute);
  ui.submit();
  // The second submit turns the toggle off again, so the recorded changes show the new state each
  // time.
  ui.submit();
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  toggle->setIsOnSilently(true);
  EXPECT_EQ(changes.size(), 2u) << "silent changes run no action";

  vx::Object* volume = box("volume", {700, 600, 300, 40});
  auto* slider = volume->add<vx::Slider>();
  slider->setWholeNumbers(true);
  slider->setValue(95);
  ui.select(volume);
  // The slider consumes a sideways move, so navigate returns true while the selection stays put.
  // The step is 10, and 95 + 10 is held at 100.
  EXPECT_TRUE(ui.navigate(NavDirection::Right));
  EXPECT_EQ(slider->value(), 100) << "a tenth of the range, clamped at the top";
  ui.navigate(NavDirection::Left);
  EXPECT_EQ(slider->value(), 90);
  ui.navigate(NavDirection::Up);
  EXPECT_NE(ui.selected(), volume) << "up and down still move the selection";
}

TEST_F(GridTest, SelectionIsClearedWhenItsObjectIsDestroyedOrDeactivated) {
  ui.select(&grid["11"]->object());
  grid["11"]->object().setActive(false);
  // No frame is stepped first: deactivating clears the selection at once.
  EXPECT_EQ(ui.selected(), nullptr);
  grid["11"]->object().setActive(true);
  EXPECT_EQ(ui.selected(), nullptr) << "coming back does not bring the selection back";

  ui.select(&grid["12"]->object());
  world.destroy(&grid["12"]->object());
  EXPECT_EQ(ui.selected(), nullptr) << "cleared as soon as destruction is queued";
  // The frame carries out the queued destruction, and the checks after it make sure that neither
  // the object nor its control comes back as selected.
  world.stepFrames(1);
  EXPECT_EQ(ui.selected(), nullptr);
  EXPECT_EQ(ui.selectedControl(), nullptr);
}

}  // namespace
