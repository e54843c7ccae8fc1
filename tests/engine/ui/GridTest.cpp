// Grid and list layout.
#include "engine/ui/GridLayout.h"
#include "UiFixture.h"

namespace {

// Cells are laid out inside a 1000 x 600 page whose top-left corner is at {140, 60}, and at()
// reads them back in screen coordinates.
struct GridLayoutTest : vx::test::UiFixture {
  vx::Object* page = box("page", {140, 60, 1000, 600});
  vx::GridLayout* grid = page->add<vx::GridLayout>();
  std::vector<vx::Object*> cells;
  // Relies on each new button becoming the page's last child. Names count from 1 and indices from
  // 0, so cells[11] is named "12".
  void fill(int n) {
    for (int i = 0; i < n; ++i) cells.push_back(button(std::to_string(i + 1), {0, 0, 10, 10}, nullptr, page) ? page->children().back() : nullptr);
  }
  vx::Rect at(int i) { return cells[static_cast<size_t>(i)]->get<vx::RectLayout>()->rect(); }
};

TEST_F(GridLayoutTest, APageOfFiveByThreeFillsRowByRowCentredWithAShortLastRowKeepingItsColumns) {
  grid->setColumns(5);
  grid->setCellSize({120, 80});
  grid->setSpacing({40, 20});
  fill(12);
  world.stepFrames(1);  // the UI arranges grids once a frame
  // Block: 5 x 120 + 4 x 40 = 760 wide, 3 x 80 + 2 x 20 = 280 high, centred in 1000 x 600.
  EXPECT_EQ(at(0), (vx::Rect{140 + 120, 60 + 160, 120, 80}));
  // Columns advance by 120 + 40 = 160 and rows by 80 + 20 = 100.
  EXPECT_EQ(at(4), (vx::Rect{140 + 120 + 4 * 160, 220, 120, 80}));
  EXPECT_EQ(at(5), (vx::Rect{260, 220 + 100, 120, 80}));
  EXPECT_EQ(at(11), (vx::Rect{260 + 160, 220 + 200, 120, 80})) << "level 12: third row, second column";
}

TEST_F(GridLayoutTest, AListIsOneColumnFromTheTopAndHiddenEntriesCloseTheGap) {
  grid->setColumns(1);
  grid->setCellSize({300, 50});
  grid->setSpacing({0, 10});
  grid->setPadding({20, 30});
  grid->setAlign(vx::GridLayout::Align::Start, vx::GridLayout::Align::Start);
  fill(3);
  // The third cell moves up into the second slot: 60 + 30 padding + 50 + 10 spacing = 150.
  cells[1]->setActive(false);
  // Arranging directly makes the positions current without stepping a frame.
  grid->arrange();
  EXPECT_EQ(at(0), (vx::Rect{160, 90, 300, 50}));
  EXPECT_EQ(at(2), (vx::Rect{160, 150, 300, 50}));
}

TEST_F(GridLayoutTest, NoColumnsIsOneRowAndNavigationFollowsTheCells) {
  grid->setColumns(0);
  grid->setCellSize({100, 100});
  fill(4);
  grid->arrange();
  EXPECT_EQ(at(0).y, at(3).y);
  EXPECT_LT(at(0).x, at(1).x);
  ui.select(cells[0]);
  ui.navigate(vx::NavDirection::Right);
  EXPECT_EQ(ui.selected(), cells[1]);
}

TEST_F(GridLayoutTest, AnEmptyGridArrangesNothing) {
  // Both routes, the direct call and the one through a frame, must cope with no children.
  grid->arrange();
  world.stepFrames(1);
  EXPECT_TRUE(page->children().empty());
}

}  // namespace
