// Any bytes as an input script: every event read is written back as a script line, and that
// line must read back as the very same event. Messages stay short whatever the bytes hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::log::setLevel(vx::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const vx::InputScript script =
      vx::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (script.errors().size() > vx::InputScript::kMaxErrors + 1) std::abort();
  for (const auto& error : script.errors())
    if (error.text().size() >= 1024) std::abort();
  for (int64_t frame = 0; frame <= script.lastFrame() && frame < 64; ++frame) {
    for (const vx::InputEvent& event : script.eventsAt(frame)) {
      const std::string line = vx::InputScript::line(frame, event);
      const vx::InputScript back = vx::InputScript::parse(line);
      if (!back.ok() || back.size() != 1) std::abort();
      const auto again = back.eventsAt(frame);
      if (again.size() != 1 || !(again[0] == event)) std::abort();
    }
  }
  return 0;
}
