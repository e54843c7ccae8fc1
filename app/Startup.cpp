/*
 * Takes a parsed command line to a runtime that is ready to run. setUp chains the steps and stops
 * at the first failure: find the assets, check the start, open the process's files, fill the
 * world. The order matters, because the check loads content through the assets folder and has to
 * refuse a bad start before the log or store is opened. The steps share the runtime's context; the
 * check builds a scratch world on it, while setUpWorld fills the runtime's own.
 */
#include "app/Startup.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Run.h"
#include "app/Start.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SystemInfo.h"
#include "engine/runtime/Runtime.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/LocalGameServices.h"
#include "engine/store/DataDir.h"
#include "engine/store/Store.h"
#include "engine/store/StoreSaver.h"
#include "engine/sdk/LinkService.h"
#include "engine/sdk/pad/PadLink.h"
#include "engine/sdk/udp/UdpLink.h"
#include "engine/sdk/house/HouseAdScreen.h"
#include "engine/sdk/house/HouseAdSetup.h"
#include "engine/platform/SystemInfo.h"
#include "game/Game.h"
#include "game/services/AnalyticsSettings.h"
#include "game/vcont2/LinkSettings.h"

namespace app {

bool locateAssets(vx::Context& context, const std::string& exePath, std::string& error) {
  if (context.assets().locate(exePath)) return true;
  error = "cannot find the assets folder (set VX_ASSET_DIR)";
  return false;
}

std::string checkStart(const Options& options, vx::Context& context) {
  // A folder asked for by name is used or refused; only the default one may fall back to memory.
  if (!options.dataDir.empty())
    if (const auto problem = vx::dataDirProblem(options.dataDir); !problem.empty())
      return "--data-dir " + options.dataDir + " cannot be used: " + problem;
  if (!options.record.empty()) {
    std::error_code ec;
    // Made absolute first because a bare name such as "run.rep" has an empty parent path; from
    // /home/me it becomes /home/me/run.rep, whose parent can be tested. Errors land in ec instead
    // of being thrown.
    const auto folder = std::filesystem::absolute(options.record, ec).parent_path();
    if (ec || !std::filesystem::is_directory(folder, ec))
      return "--record " + options.record + ": the folder " + folder.string() + " does not exist";
    // A path that does not exist yet gives false here and passes, as does an existing file.
    if (std::filesystem::is_directory(options.record, ec)) return "--record " + options.record + " is a folder, not a file";
  }
  // Content is registered before chooseStart, which asks the world which menu scenes it has.
  vx::World content(context, options.seed);
  game::registerContent(content);
  return startProblem(chooseStart(options, content), content);
}

namespace {

// VX_LOCATION_PERMISSION: "granted" (the default: a desktop has nothing to ask), "ask" (not
// asked yet; a request grants it) or "denied" (a request is refused), so the controller
// screen's asking can be tried and seen.
void applyPermissionSetting(vx::platform::Device& device) {
  // Unset leaves the device's flags alone; set but empty counts as an unknown value and is warned
  // about.
  const char* value = std::getenv("VX_LOCATION_PERMISSION");
  if (!value) return;
  const std::string v = value;
  if (v == "ask" || v == "denied") {
    device.locationGranted = false;
    device.locationRequestGrants = v == "ask";
  } else if (v != "granted") {
    vx::log::warn("VX_LOCATION_PERMISSION=", v, " is not granted, ask or denied; the permission stays granted");
  }
}

}  // namespace

void setUpProcess(const Options& options, vx::Runtime& runtime) {
  vx::Context& context = runtime.context();
  // Has to precede dataDir(), whose result places the log, the lock and the analytics.
  if (!options.dataDir.empty()) vx::setDataDirOverride(options.dataDir);
  const auto data = vx::dataDir();
  if (!vx::log::openFile((data / "varnox2d.log").string()))
    vx::log::warn("cannot write the log file in ", data.string());
  std::string why;
  auto services = std::make_unique<vx::sdk::LocalGameServices>();
  services->setProfileName(vx::platform::userName());
  // Without the lock neither the store file nor the services file is opened, so two copies never
  // write the same progress. The log and the analytics are set up either way.
  if (!runtime.dataDirLock().acquire(data, why)) {
    vx::log::warn(why, "; this copy keeps its progress in memory only");
  } else {
    if (!context.store().openFile(vx::Store::defaultPath()))
      vx::log::warn("the store file cannot be used; progress is kept in memory only");
    services->openFile(vx::sdk::LocalGameServices::defaultPath());  // else in memory; it logs why
  }
  context.setGameServices(std::move(services));
  context.setAnalytics(std::make_unique<vx::sdk::FileAnalytics>(game::AnalyticsSettings::load(context.assets(), data)));
  vx::log::info("assets in ", context.assets().root().string(), ", data in ", data.string());
  applyPermissionSetting(context.device());
  context.device().uniqueId = vx::platform::machineId();
}

vx::sdk::UdpLinkSettings linkSettings(const Options& options, const vx::Assets& assets) {
  const auto game = vcont2::LinkSettings::load(assets);
  vx::sdk::UdpLinkSettings s;
  // Both -1 and 0 fall back to the game's port here. The cast keeps only the low 16 bits, so a
  // larger number must be refused earlier.
  s.port = options.linkPort > 0 ? static_cast<uint16_t>(options.linkPort) : game.port;
  s.serviceId = game.applicationId;
  s.silenceTimeout = game.silenceSeconds;
  s.probeBroadcast = !options.linkLoopback;
  return s;
}

vx::sdk::PadServerSettings padSettings(const Options& options, const vx::Assets& assets) {
  const auto game = vcont2::LinkSettings::load(assets);
  vx::sdk::PadServerSettings s;
  // Unlike the link's port, 0 is kept: -1 gives the game's padPort, 0 stays 0.
  s.port = options.padPort >= 0 ? static_cast<uint16_t>(options.padPort) : game.padPort;
  s.loopbackOnly = options.linkLoopback;
  s.pageFolder = assets.root() / "pad";
  s.idleSeconds = game.silenceSeconds;
  return s;
}

void setUpWorld(const Options& options, vx::Runtime& runtime) {
  vx::Context& context = runtime.context();
  vx::World& world = runtime.world();
  context.device().television = options.tv;
  world.addService(std::make_unique<vx::StoreSaver>(context.store()));
  auto& audio = world.service<vx::Audio>();
  audio.addFolder(context.assets().root() / "sounds");
  audio.addFolder(context.assets().root() / "music");
  world.addService(std::make_unique<vx::sdk::LinkService>(std::make_unique<vx::sdk::PadLink>(
      std::make_unique<vx::sdk::UdpLink>(linkSettings(options, context.assets())), padSettings(options, context.assets()), announcePad)));
  // House ads: the network's outcomes follow the run's seed, its ads are drawn over the game.
  auto ads = vx::makeHouseAds(context.assets(), options.seed);
  // The screen is built while `ads` still owns the object. The move below hands over the pointer,
  // not the object, so the reference given here stays valid; after it `ads` is null.
  world.addService(std::make_unique<vx::HouseAdScreen>(world, *ads));
  context.setAds(std::move(ads));
  // The same registration as in checkStart, so chooseStart finds the same scenes when the run asks
  // again.
  game::registerContent(world);
}

// A window run calls this on a second thread and waits for its result before touching the runtime.
int setUp(const Options& options, vx::Runtime& runtime, const std::string& exePath) {
  vx::Context& context = runtime.context();
  std::string error;
  if (!locateAssets(context, exePath, error)) {
    std::cerr << "varnox2d: " << error << "\n";
    return 1;
  }
  // Exits with 2 and the help text, where a missing assets folder gives 1.
  if (const auto problem = checkStart(options, context); !problem.empty()) return rejectCommandLine(problem);
  setUpProcess(options, runtime);
  setUpWorld(options, runtime);
  return 0;
}

}  // namespace app
