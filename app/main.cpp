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
  vx::Context& context = runtime.context();
  std::string error;
  if (!app::locateAssets(context, argc > 0 ? argv[0] : "", error)) {
    std::cerr << "varnox2d: " << error << "\n";
    return 1;
  }
  if (const auto problem = app::checkStart(options, context); !problem.empty()) return app::rejectCommandLine(problem);
  app::setUpProcess(options, runtime);
  app::setUpWorld(options, runtime);
  const int code = options.headless ? app::runHeadless(options, runtime) : app::runWindowed(options, runtime);
  // Stopped by a signal: the world has shut down and saved; end as the signal would have.
  if (const int signal = vx::stopsignal::pending()) {
    context.store().save();
    vx::stopsignal::endBy(signal);
  }
  return code;
}
