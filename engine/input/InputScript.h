#pragma once
// Scripted input for tests and headless runs: a text of raw events, one a line, fed into
// Input at the frames they name. Recording a session is the reverse (InputScript::line).
//
//   <frame> key down|up <key>                  12 key down Left       (names as in Key.h)
//   <frame> joy <n> button <b> down|up         12 joy 1 button 0 down
//   <frame> joy <n> connect "<name>"           1 joy 1 connect "Pad name"   (\" and \\ escape)
//   <frame> joy <n> disconnect
//   <frame> axis <n> <axis> <value>            5 axis 1 0 -1.0
//   <frame> touch <id> down|move <x> <y>       3 touch 0 down 100 200
//   <frame> touch <id> up [<x> <y>]            without a position: where it last was
//   <frame> focus lost
//   <frame> text "typed text"
//
// Touch positions are screen pixels from the bottom-left corner, y up, as in Pointer.h.
// `#` starts a comment; blank lines are skipped. <frame> is the world frame (Time::frameCount,
// the first frame is 1) whose input the event belongs to. Lines may come in any order; events
// of one frame keep their order in the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace vx {

class Input;

class InputScript {
 public:
  struct Error {
    int64_t line = 0;  // 1-based; 0 for the file as a whole
    std::string message;
    std::string text() const;  // "line 3: unknown key 'Lefty'"
  };

  // A script file larger than this is refused unread (a long recorded session is a few MiB).
  static constexpr uint64_t kMaxFileBytes = 16u << 20;
  // Errors kept in full; past them one more error on line 0 counts the rest.
  static constexpr size_t kMaxErrors = 100;

  // Bad lines are skipped and reported in errors(); nothing is thrown. A message quotes at most
  // a few dozen characters of the line, so it stays short whatever the line holds.
  static InputScript parse(std::string_view text);
  // A regular file's script; a file that is missing, is a folder, is larger than `maxBytes` or
  // cannot be read is one error on line 0 saying so (the caller names the file, as for the
  // line errors).
  static InputScript load(const std::string& path, uint64_t maxBytes = kMaxFileBytes);

  bool ok() const { return errors_.empty(); }
  const std::vector<Error>& errors() const { return errors_; }
  size_t size() const { return events_.size(); }
  int64_t lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

  // Queues the events of `frame` on `input`. Call it once per frame, as Input's poller:
  //   input.setPoller([script](Input& in, int64_t f) { script.feed(in, f); });
  void feed(Input& input, int64_t frame) const;
  std::vector<InputEvent> eventsAt(int64_t frame) const;

  // One script line for an event (recording); parse() reads it back as the same event.
  static std::string line(int64_t frame, const InputEvent& event);

 private:
  struct Timed {
    int64_t frame;
    InputEvent event;
  };
  std::vector<Timed> events_;  // by frame, stable
  std::vector<Error> errors_;
};

}  // namespace vx
