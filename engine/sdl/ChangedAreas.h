#pragma once
// Which parts of a picture kept from the last frame must be drawn again: where an item
// appeared, went away or changed its look (a move included), and where items changed places in
// the drawing order. Each item comes as what makes it look as it does (a hash) and the pixels it
// may touch; the answer is a few rectangles.
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace vx::sdl {

// Adds `r` (unless empty) to `rects`, merged with those it overlaps, so that none overlap.
void addMerged(std::vector<SDL_Rect>& rects, const SDL_Rect& r);
// Keeps the parts of `rects` within `whole`, none empty; more than ChangedAreas::kMaxRects
// become the one around them all.
void keepFewWithin(std::vector<SDL_Rect>& rects, const SDL_Rect& whole);

class ChangedAreas {
 public:
  // More rectangles than this are drawn again as the one around them all.
  static constexpr size_t kMaxRects = 8;

  // This frame's items, in drawing order.
  void add(uint64_t look, const SDL_Rect& pixels) { now_.push_back({look, pixels}); }
  // The rectangles of `whole` to draw again since the last call, then this frame's items become
  // the last frame's. `redrawAll`: the picture is new or was drawn under other conditions, and
  // is drawn again whole. The rectangles do not overlap; none is empty.
  const std::vector<SDL_Rect>& finish(const SDL_Rect& whole, bool redrawAll);

 private:
  struct Item {
    uint64_t look;
    SDL_Rect pixels;
  };

  std::vector<Item> last_, now_;
  std::vector<std::pair<uint64_t, size_t>> lastByLook_;  // last frame's items sorted by look
  std::vector<bool> matched_;                           // by last frame's index
  std::vector<SDL_Rect> rects_;
};

}  // namespace vx::sdl
