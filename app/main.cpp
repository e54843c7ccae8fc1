#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "app/Startup.h"
#include "engine/core/StopSignal.h"
#include "engine/runtime/Runtime.h"

// Everything that can be checked is checked before the first file is written: a rejected
// command line leaves no data folder, store, log or analytics behind.
int main(int argc, char** argv) {
  vx::stopsignal::install();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::parseOptions(args);
  if (!parsed.options) return app::rejectCommandLine(parsed.error);
  const app::Options& options = *parsed.options;
  if (options.help) {
    std::cout << app::helpText();
    return 0;
  }
  // The platform services (store, assets, analytics, device), the world and the frame loop.
  vx::Runtime runtime(options.seed);
  const std::string exePath = argc > 0 ? argv[0] : "";
  const auto setUp = [&] { return app::setUp(options, runtime, exePath); };
  int code = 0;
  if (!options.headless) code = app::runWindowed(options, runtime, setUp);
  else if ((code = setUp()) == 0) code = app::runHeadless(options, runtime);
  // Stopped by a signal: the world has shut down and saved; end as the signal would have.
  if (const int signal = vx::stopsignal::pending()) {
    runtime.context().store().save();
    vx::stopsignal::endBy(signal);
  }
  return code;
}
