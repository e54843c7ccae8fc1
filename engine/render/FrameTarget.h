#pragma once
// Something an Animator can show frames on: a world sprite or a UI image.
#include <string>

namespace vx {

class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  // Show frame `frame` (0-based) of the named sheet.
  virtual void showFrame(const std::string& sprite, int frame) = 0;
};

}  // namespace vx
