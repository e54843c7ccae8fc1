/*
 * Formats the recorded events through InputScript::line, the form InputScript::parse reads back.
 */
#include "engine/input/InputRecording.h"

#include "engine/input/InputScript.h"

namespace vx {

std::vector<std::string> InputRecording::lines() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  // Keeps recorded order, since events sharing a frame replay in text order.
  for (const Timed& t : events_) out.push_back(InputScript::line(t.frame, t.event));
  return out;
}

}  // namespace vx
