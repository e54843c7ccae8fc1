#pragma once
// Opening a link (a web page, a mail) with the desktop's own handler. The window backend puts
// its handler in; without one (headless runs, tests) the address is only logged. A failed
// open is logged and reported, never fatal. One per world: world.service<platform::Links>().
#include <functional>
#include <string>

#include "engine/core/Service.h"

namespace vx::platform {

class Links : public Service {
 public:
  using Handler = std::function<bool(const std::string& url)>;
  void setHandler(Handler h) { handler_ = std::move(h); }
  // True when the handler took the link.
  bool open(const std::string& url);
  const std::string& lastOpened() const { return last_; }

 private:
  Handler handler_;
  std::string last_;
};

}  // namespace vx::platform
