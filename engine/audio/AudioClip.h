#pragma once
// A sound as the engine knows it: a name and a length. The samples stay with the backend,
// which loads them from `path`.
#include <string>

namespace vx {

struct AudioClip {
  std::string name;     // the file name without folder and extension ("shoot")
  double duration = 0;  // seconds
  std::string path;     // the file; empty for clips made in code (tests)

  bool empty() const { return name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace vx
