#pragma once
// Input events as they came, numbered by frame, kept to be written out as input-script lines
// (InputScript::line) once the game is over. Recording one copies it into a buffer that is kept
// from game to game: a frame of play makes no text and, once the buffer has grown, allocates
// nothing.
//   recording.add(frame, event);  ...  Replay::text(header, recording.lines())
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace vx {

class InputRecording {
 public:
  // Room for a game's worth of key presses before the buffer first grows.
  static constexpr size_t kReserved = 1024;

  InputRecording() { events_.reserve(kReserved); }
  void add(int64_t frame, const InputEvent& event) { events_.push_back({frame, event}); }
  // Forgets the events, keeping the buffer.
  void clear() { events_.clear(); }
  size_t size() const { return events_.size(); }
  // One input-script line an event, in the order they came.
  std::vector<std::string> lines() const;

 private:
  struct Timed {
    int64_t frame;
    InputEvent event;
  };
  std::vector<Timed> events_;
};

}  // namespace vx
