/*
 * Tests which parts of a picture must be drawn again between two frames. Each frame adds its items
 * in drawing order, every one a look and a rectangle, and finish() compares them with the frame
 * before and returns the areas that differ. The same object has to see both frames, since it keeps
 * the earlier one to compare with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/sdl/ChangedAreas.h"

namespace {

using vx::sdl::ChangedAreas;

struct Item {
  uint64_t look;
  SDL_Rect pixels;
};

constexpr SDL_Rect kWhole{0, 0, 100, 100};

// Feeds one whole frame. Items left out of the list count as gone, so the unchanged ones must be
// passed again as well.
std::vector<SDL_Rect> frame(ChangedAreas& areas, const std::vector<Item>& items, bool redrawAll = false) {
  for (const Item& item : items) areas.add(item.look, item.pixels);
  return areas.finish(kWhole, redrawAll);
}

// The order in which areas are returned does not matter, so both lists are sorted by row and then
// column before they are compared.
bool sameRects(std::vector<SDL_Rect> got, std::vector<SDL_Rect> want) {
  auto byPlace = [](const SDL_Rect& a, const SDL_Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
  std::sort(got.begin(), got.end(), byPlace);
  std::sort(want.begin(), want.end(), byPlace);
  return got.size() == want.size() && std::equal(got.begin(), got.end(), want.begin(), [](const SDL_Rect& a, const SDL_Rect& b) {
           return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
         });
}

// The ground and three items; each case is the frame after it.
const std::vector<Item> kBefore{{1, {0, 0, 100, 100}}, {2, {10, 10, 5, 5}}, {3, {40, 40, 10, 10}}, {4, {80, 80, 5, 5}}};

TEST(ChangedAreas, TheAreasToDrawAgainAreWhereItemsCameWentChangedOrSwappedPlaces) {
  struct Case {
    const char* name;
    std::vector<Item> after;
    std::vector<SDL_Rect> want;
  };
  // An overlapping move gives one area: x from 10 to 15 before and 12 to 17 after join to 10 to
  // 17, a width of 7. An item from 95 to 105 is cut at the edge, to a width of 5. For a swap it is
  // enough to redraw one of the two.
  const Case cases[] = {
      {"nothing changed", kBefore, {}},
      {"one moved: where it was and where it is, overlapping, as one",
       {kBefore[0], {5, {12, 10, 5, 5}}, kBefore[2], kBefore[3]},
       {{10, 10, 7, 5}}},
      {"one moved far: two areas", {kBefore[0], {5, {60, 10, 5, 5}}, kBefore[2], kBefore[3]}, {{10, 10, 5, 5}, {60, 10, 5, 5}}},
      {"one went away", {kBefore[0], kBefore[1], kBefore[3]}, {{40, 40, 10, 10}}},
      {"one came, partly outside the picture", {kBefore[0], kBefore[1], kBefore[2], kBefore[3], {6, {95, 0, 10, 10}}},
       {{95, 0, 5, 10}}},
      {"two swapped in the drawing order", {kBefore[0], kBefore[2], kBefore[1], kBefore[3]}, {{10, 10, 5, 5}}},
      {"the same look twice: one of them went", {kBefore[0], kBefore[1], kBefore[2], kBefore[3], kBefore[3]}, {{80, 80, 5, 5}}},
      {"wholly outside the picture", {kBefore[0], kBefore[1], kBefore[2], kBefore[3], {7, {200, 200, 4, 4}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChangedAreas areas;
    // Draws the starting frame whole, so that the next one has something to be compared with.
    frame(areas, kBefore, true);
    EXPECT_TRUE(sameRects(frame(areas, c.after), c.want));
    EXPECT_TRUE(frame(areas, c.after).empty()) << "the next frame, unchanged";
  }
}

TEST(ChangedAreas, TheFirstFrameAndRedrawsAreTheWholePictureAndManyAreasBecomeOne) {
  ChangedAreas areas;
  EXPECT_TRUE(sameRects(frame(areas, kBefore, true), {kWhole}));
  EXPECT_TRUE(sameRects(frame(areas, kBefore, true), {kWhole})) << "redrawn whole though nothing changed";
  std::vector<Item> scattered{kBefore[0]};
  // Runs one past the limit, so there are more areas than may be returned separately. The looks
  // start at 100 and match none of the earlier items.
  for (int i = 0; i <= static_cast<int>(ChangedAreas::kMaxRects); ++i)
    scattered.push_back({static_cast<uint64_t>(100 + i), {i * 10, i * 10, 2, 2}});
  const auto rects = frame(areas, scattered);
  // The joined area begins at the first scattered item, at 0, and ends where the old item at 80
  // with size 5 did, at 85.
  EXPECT_TRUE(sameRects(rects, {{0, 0, 85, 85}})) << "the scattered items and where the last three were";
}

}  // namespace
