#pragma once
// The menu actions (navigate up/down/left/right, submit, cancel) merged from every source
// that can drive a menu: the keyboard, gamepads, and later a phone over the controller link.
// A source reports what it holds now and what went down since its last report; the layer
// turns that into one step per push, and into repeated steps while a direction stays held.
// Counting is in frames, so a paused game (time scale 0) navigates at the same pace.
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

enum class UiAction { Up, Down, Left, Right, Submit, Cancel };
inline constexpr int kUiActionCount = 6;

class UiActionSet {
 public:
  void set(UiAction a, bool on = true) { bits_.set(static_cast<size_t>(a), on); }
  bool has(UiAction a) const { return bits_.test(static_cast<size_t>(a)); }
  bool any() const { return bits_.any(); }
  UiActionSet& operator|=(const UiActionSet& o) {
    bits_ |= o.bits_;
    return *this;
  }
  bool operator==(const UiActionSet&) const = default;

 private:
  std::bitset<kUiActionCount> bits_;
};

// What one source reports for one frame. `pressed` covers a push and release inside one frame.
struct UiActionSample {
  UiActionSet held;
  UiActionSet pressed;
};

// Anything that can drive the menus. Read once a frame, on the main thread.
class UiActionSource {
 public:
  virtual ~UiActionSource() = default;
  virtual UiActionSample read() = 0;
};

class UiActions {
 public:
  // A direction held this many frames steps again, then every `period` frames (0: never).
  struct Repeat {
    int delayFrames = 12;
    int periodFrames = 4;
  };

  // The source is read from the next update on. Returns it for the caller to keep a handle.
  UiActionSource& addSource(std::unique_ptr<UiActionSource> source);
  // Drops a source added earlier (a phone that left); unknown ones are ignored.
  void removeSource(const UiActionSource* source);
  size_t sourceCount() const { return sources_.size(); }

  const Repeat& repeat() const { return repeat_; }
  void setRepeat(Repeat r);

  // Reads every source once for `frame`; later calls for the same frame do nothing.
  void update(int64_t frame);

  // The action happens this frame: a fresh push, or a held direction's repeat.
  bool triggered(UiAction a) const { return triggered_.has(a); }
  // A fresh push this frame (no repeats).
  bool pressed(UiAction a) const { return pressed_.has(a); }
  bool held(UiAction a) const { return held_.has(a); }
  // Until the given frame passes, nothing triggers (a screen that just opened lets the push
  // that opened it go by).
  void ignoreUntil(int64_t frame) { quietUntil_ = frame; }
  // Nothing more is pushed or triggered this frame: something drawn over the screens (a
  // full-screen ad) took this frame's pushes. What is held stays held.
  void silence() {
    pressed_ = {};
    triggered_ = {};
  }

 private:
  std::vector<std::unique_ptr<UiActionSource>> sources_;
  Repeat repeat_;
  int64_t frame_ = -1;
  int64_t quietUntil_ = -1;
  UiActionSet held_, pressed_, triggered_;
  int heldFrames_[kUiActionCount] = {};
};

}  // namespace vx
