/*
 * Reads and writes progress and sound settings through the key table, and holds one configuration
 * object for the whole process. That object is built at its first use and stays until a restart
 * finds the reload switch on. Level unlocks lie under a key that depends on the current level set,
 * so the set must be chosen before they are read or written. The level set and the picked level
 * are written without a save and wait for a later one.
 */
#include "game/progress/GameParams.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/progress/StoreKeys.h"

namespace game {

QVConfig& GameParams::GetConfig(const vx::Assets& assets) {
  InitConfig(assets);
  return *m_sConfig;
}

void GameParams::InitConfig(const vx::Assets& assets) {
  // A file that gave no lines still leaves an object here, so it is not tried again; number and
  // flag lookups then return the caller's default.
  if (m_sConfig) return;
  m_sConfig = std::make_unique<QVConfig>();
  m_sConfig->readConfig(assets, "conf1.txt");
}

void GameParams::RestartConfig(const vx::Assets& assets) {
  // The copy in memory decides: a switch turned off in the file still allows one more reading, and
  // the next call then stops here.
  if (!GetConfig(assets).GetBool("reload_config", false)) return;
  // Without the reset InitConfig would return early. It destroys the old object, so a reference
  // kept from an earlier GetConfig must not be used afterwards.
  m_sConfig.reset();
  InitConfig(assets);
}

int GameParams::GetLevelSet(const vx::Store& store) { return keys::read(store, keys::kLevelSetCurrent); }
void GameParams::SetLevelSet(vx::Store& store, int ii) { keys::write(store, keys::kLevelSetCurrent, ii); }

std::string GameParams::GetS2(const vx::Store& store) { return keys::setSuffix(GetLevelSet(store)); }

int GameParams::GetLevelMaxUnlock(const vx::Store& store, int MaxLevelUnlockedByDefaultIn) {
  return keys::read(store, keys::levelUnlock(GetLevelSet(store)), MaxLevelUnlockedByDefaultIn);
}

void GameParams::SetLevelMaxUnlock(vx::Store& store, int levelPicked) {
  keys::write(store, keys::levelUnlock(GetLevelSet(store)), levelPicked);
  keys::save(store);
}

void GameParams::SetLevelPicked(vx::Store& store, int iLev) { keys::write(store, keys::kLevelPicked, iLev); }

namespace {

void setAndSave(vx::Store& store, const keys::IntKey& key, int value) {
  keys::write(store, key, value);
  keys::save(store);
}

}  // namespace

// A stored volume outside 0..100 (an old or edited file) reads as the nearest one inside.
static int volume(const vx::Store& store, const keys::IntKey& key) {
  return std::clamp(keys::read(store, key), 0, 100);
}

int GameParams::GetVolumeOverall(const vx::Store& store) { return volume(store, keys::kVolOverall); }
int GameParams::GetVolumeMusic(const vx::Store& store) { return volume(store, keys::kVolMusic); }
int GameParams::GetVolumeSound(const vx::Store& store) { return volume(store, keys::kVolSound); }
// The value is stored as given: 140 stays 140 in the store, and only the getter brings it down to
// 100.
void GameParams::SetVolumeOverall(vx::Store& store, int ii, bool) { setAndSave(store, keys::kVolOverall, ii); }
void GameParams::SetVolumeMusic(vx::Store& store, int ii, bool) { setAndSave(store, keys::kVolMusic, ii); }
void GameParams::SetVolumeSound(vx::Store& store, int ii, bool) { setAndSave(store, keys::kVolSound, ii); }
bool GameParams::GetMute(const vx::Store& store) { return keys::read(store, keys::kVolMute) == 1; }
void GameParams::SetMute(vx::Store& store, bool b1, bool) { setAndSave(store, keys::kVolMute, b1 ? 1 : 0); }

void GameParams::ShowSoundSettings(const vx::Store& store, const std::string& s1) {
  vx::log::info(s1, " sound: overall ", GetVolumeOverall(store), ", music ", GetVolumeMusic(store),
                ", effects ", GetVolumeSound(store), ", mute ", GetMute(store) ? "on" : "off");
}

}  // namespace game
