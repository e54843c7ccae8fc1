#include "engine/sdl/ChangedAreas.h"

#include <algorithm>

namespace vx::sdl {

void addMerged(std::vector<SDL_Rect>& rects, const SDL_Rect& pixels) {
  if (pixels.w <= 0 || pixels.h <= 0) return;
  // Overlapping rectangles become one, until the new one overlaps no other.
  SDL_Rect r = pixels;
  for (size_t i = 0; i < rects.size();) {
    if (SDL_HasIntersection(&r, &rects[i])) {
      SDL_UnionRect(&r, &rects[i], &r);
      rects[i] = rects.back();
      rects.pop_back();
      i = 0;
    } else {
      ++i;
    }
  }
  rects.push_back(r);
}

void keepFewWithin(std::vector<SDL_Rect>& rects, const SDL_Rect& whole) {
  for (SDL_Rect& r : rects) {
    SDL_Rect inside;
    r = SDL_IntersectRect(&r, &whole, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
  }
  std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  if (rects.size() > ChangedAreas::kMaxRects) {
    SDL_Rect all = rects.front();
    for (const SDL_Rect& r : rects) SDL_UnionRect(&all, &r, &all);
    rects.assign(1, all);
  }
}

const std::vector<SDL_Rect>& ChangedAreas::finish(const SDL_Rect& whole, bool redrawAll) {
  rects_.clear();
  if (redrawAll) {
    rects_.push_back(whole);
  } else {
    lastByLook_.clear();
    for (size_t i = 0; i < last_.size(); ++i) lastByLook_.emplace_back(last_[i].look, i);
    std::sort(lastByLook_.begin(), lastByLook_.end());
    matched_.assign(last_.size(), false);
    // Each item is matched with the first unmatched one of the same look last frame. A matched
    // item drawn before one it followed last frame changed places with it: where they overlap
    // lies inside the rectangle of the one found out of order.
    size_t latest = 0;
    bool any = false;
    for (const Item& item : now_) {
      auto it = std::lower_bound(lastByLook_.begin(), lastByLook_.end(), std::pair<uint64_t, size_t>{item.look, 0});
      while (it != lastByLook_.end() && it->first == item.look && matched_[it->second]) ++it;
      if (it == lastByLook_.end() || it->first != item.look) {
        addMerged(rects_, item.pixels);
        continue;
      }
      matched_[it->second] = true;
      if (any && it->second < latest) {
        addMerged(rects_, item.pixels);
      } else {
        latest = it->second;
        any = true;
      }
    }
    for (size_t i = 0; i < last_.size(); ++i)
      if (!matched_[i]) addMerged(rects_, last_[i].pixels);
    keepFewWithin(rects_, whole);
  }
  std::swap(last_, now_);
  now_.clear();
  return rects_;
}

}  // namespace vx::sdl
