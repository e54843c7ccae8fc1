/*
 * Passes a link to the handler; a missing, refusing or throwing one gives false.
 */
#include "engine/platform/Links.h"

#include "engine/core/Log.h"

namespace vx::platform {

bool Links::open(const std::string& url) {
  // Kept before any attempt, so lastOpened() also returns links that failed.
  last_ = url;
  if (!handler_) {
    log::info("link: ", url, " (no handler here; not opened)");
    return false;
  }
  bool ok = false;
  try {
    ok = handler_(url);
  } catch (...) {
    ok = false;
  }
  if (!ok) log::warn("link: ", url, " did not open");
  return ok;
}

}  // namespace vx::platform
