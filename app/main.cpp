#include <iostream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Startup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::parseOptions(args);
  if (!parsed.options) {
    std::cerr << "varnox2d: " << parsed.error << "\n\n" << app::helpText();
    return 2;
  }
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
  if (!options.headless) {
    std::cerr << "varnox2d: this build has no window yet; run with --headless\n";
    return 1;
  }

  auto world = app::makeWorld(options);
  const std::string scene = options.scene.empty() ? "Empty" : options.scene;
  if (!world->loadSceneNow(scene)) {
    std::cerr << "varnox2d: unknown scene '" << scene << "'\n";
    return 2;
  }
  world->stepFrames(static_cast<int>(options.frames < 0 ? 0 : options.frames));
  std::cout << "{\"scene\":\"" << world->currentScene() << "\",\"frames\":" << world->time().frameCount
            << ",\"seed\":" << options.seed << "}\n";
  return 0;
}
