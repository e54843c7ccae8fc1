#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Run.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::parseOptions(args);
  if (!parsed.options) return app::rejectCommandLine(parsed.error);
  const app::Options& options = *parsed.options;
  if (options.help) {
    std::cout << app::helpText();
    return 0;
  }
  std::string error;
  if (!app::setUpProcess(options, argc > 0 ? argv[0] : "", error)) {
    std::cerr << "varnox2d: " << error << "\n";
    return 1;
  }
  return options.headless ? app::runHeadless(options) : app::runWindowed(options);
}
