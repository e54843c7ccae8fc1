/*
 * Merges the samples of the sources into one set of menu actions per frame and turns held
 * directions into repeated steps. The queries answer from what the last update stored.
 */
#include "engine/ui/UiActions.h"

#include <algorithm>

#include "engine/core/World.h"

namespace vx {

UiActionSource& UiActions::addSource(std::unique_ptr<UiActionSource> source) {
  sources_.push_back(std::move(source));
  return *sources_.back();
}

void UiActions::removeSource(const UiActionSource* source) {
  std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

void UiActions::setRepeat(Repeat r) {
  repeat_ = {std::max(1, r.delayFrames), std::max(0, r.periodFrames)};
}

void UiActions::update(int64_t frame) {
  if (frame == frame_) return;
  frame_ = frame;
  UiActionSample merged;
  for (auto& source : sources_) {
    UiActionSample s;
    World::guarded("menu action source", [&] { s = source->read(); });
    merged.held |= s.held;
    merged.pressed |= s.pressed;
  }
  held_ = merged.held;
  pressed_ = merged.pressed;
  triggered_ = {};
  const bool quiet = frame <= quietUntil_;
  for (int i = 0; i < kUiActionCount; ++i) {
    const auto a = static_cast<UiAction>(i);
    int& n = heldFrames_[i];
    // A fresh push restarts the count at 1, or at 0 when it was already released within the frame.
    if (pressed_.has(a)) n = held_.has(a) ? 1 : 0;
    else n = held_.has(a) ? n + 1 : 0;
    bool fire = pressed_.has(a);
    const bool direction = a != UiAction::Submit && a != UiAction::Cancel;
    // With a delay of 12 and a period of 4, the push fires at count 1 and the repeats at 13, 17
    // and 21.
    if (!fire && direction && n > repeat_.delayFrames && repeat_.periodFrames > 0)
      fire = (n - 1 - repeat_.delayFrames) % repeat_.periodFrames == 0;
    if (quiet) {
      fire = false;
      pressed_.set(a, false);
    }
    triggered_.set(a, fire);
  }
}

}  // namespace vx
