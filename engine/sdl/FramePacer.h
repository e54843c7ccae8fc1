#pragma once
// How many world frames are due: the game advances in frames of exactly 1 / frameRate seconds
// of wall time, whatever the display's refresh. Time left over is carried to the next call, so
// a 60 Hz display gets a frame every second refresh and a 144 Hz one five frames in 24
// refreshes. A stall is not caught up: more than `maxBurst` frames are never due at once.
namespace vx::sdl {

class FramePacer {
 public:
  explicit FramePacer(int maxBurst = 4) : maxBurst_(maxBurst) {}

  // `elapsed`: wall seconds since the last call. The first call has one frame due.
  int due(double elapsed, int frameRate) {
    const double step = 1.0 / (frameRate > 0 ? frameRate : 1);
    if (first_) {
      first_ = false;
      owed_ = step;
    } else {
      owed_ += elapsed > 0 ? elapsed : 0;
    }
    if (owed_ > maxBurst_ * step) owed_ = maxBurst_ * step;
    int frames = 0;
    // A hair of tolerance keeps float sums of 1/60 s from missing a frame.
    while (owed_ >= step - 1e-9) {
      owed_ -= step;
      ++frames;
    }
    if (owed_ < 0) owed_ = 0;
    return frames;
  }
  // Seconds until the next frame is due.
  double untilNext(int frameRate) const {
    const double step = 1.0 / (frameRate > 0 ? frameRate : 1);
    return owed_ >= step ? 0 : step - owed_;
  }

 private:
  int maxBurst_;
  double owed_ = 0;
  bool first_ = true;
};

}  // namespace vx::sdl
