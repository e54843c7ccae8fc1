// Any bytes as a level file and as a map resource for the level tool's check: it may find any
// number of faults but reports a bounded number of short messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/lvl/LevelCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const auto format : {lvl::LevelCheck::Format::LevelFile, lvl::LevelCheck::Format::MapResource}) {
    const auto problems = lvl::LevelCheck::check(bytes, format);
    if (problems.size() > lvl::LevelCheck::kMaxProblems + 1) std::abort();
    for (const auto& p : problems)
      if (p.message.size() >= 1024 || p.line < 0 || p.column < 0) std::abort();
  }
  return 0;
}
