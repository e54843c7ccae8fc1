#pragma once
// What a way of running the game gives the frame loop (FrameLoop.h): raw events, the clock and
// its pacing, and showing a frame. Every hook has a do-nothing default, so a backend says only
// what it does. Sound reaches the device through the Audio service's output (AudioBackend.h),
// which a backend with a sound device installs when it opens; without one the game is silent.
namespace vx {

class World;

class Backend {
 public:
  virtual ~Backend() = default;
  // A run of the frame loop begins: the clock starts from now.
  virtual void startRun(World&) {}
  // The raw events waiting (keys, pads, pointers, the window's close) handed to the world's
  // input; false once the player closed the game.
  virtual bool pollEvents(World&) { return true; }
  // The clock and pacing: how many world frames are due now. A backend with none due yet may
  // wait a little and answer 0; the loop then polls again.
  virtual int framesDue(World&) { return 1; }
  // Just before each world frame (a window gives the UI and cameras its size here).
  virtual void beforeFrame(World&) {}
  // The run's last frame has stepped (its frame count is reached, the world asked to quit or
  // the caller's stop said so); it is still presented, then the loop returns.
  virtual void lastFrameStepped(World&) {}
  // After the frames that were due: the world's draw list drawn and shown.
  virtual void present(World&) {}
};

}  // namespace vx
