#include <iostream>

#include "app/Run.h"

namespace app {

int runWindowed(const Options&) {
  std::cerr << "varnox2d: this build has no window yet; run with --headless\n";
  return 1;
}

}  // namespace app
