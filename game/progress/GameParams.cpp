#include "game/progress/GameParams.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/progress/StoreKeys.h"

namespace game {

QVConfig& GameParams::GetConfig() {
  InitConfig();
  return *m_sConfig;
}

void GameParams::InitConfig() {
  if (m_sConfig) return;
  m_sConfig = std::make_unique<QVConfig>();
  m_sConfig->readConfig("conf1.txt");
}

void GameParams::RestartConfig() {
  if (!GetConfig().GetBool("reload_config", false)) return;
  m_sConfig.reset();
  InitConfig();
}

int GameParams::GetLevelSet() { return keys::read(keys::kLevelSetCurrent); }
void GameParams::SetLevelSet(int ii) { keys::write(keys::kLevelSetCurrent, ii); }

std::string GameParams::GetS2() { return keys::setSuffix(GetLevelSet()); }

int GameParams::GetLevelMaxUnlock(int MaxLevelUnlockedByDefaultIn) {
  return keys::read(keys::levelUnlock(GetLevelSet()), MaxLevelUnlockedByDefaultIn);
}

void GameParams::SetLevelMaxUnlock(int levelPicked) {
  keys::write(keys::levelUnlock(GetLevelSet()), levelPicked);
  keys::save();
}

void GameParams::SetLevelPicked(int iLev) { keys::write(keys::kLevelPicked, iLev); }

namespace {

void setAndSave(const keys::IntKey& key, int value) {
  keys::write(key, value);
  keys::save();
}

}  // namespace

// A stored volume outside 0..100 (an old or edited file) reads as the nearest one inside.
static int volume(const keys::IntKey& key) { return std::clamp(keys::read(key), 0, 100); }

int GameParams::GetVolumeOverall() { return volume(keys::kVolOverall); }
int GameParams::GetVolumeMusic() { return volume(keys::kVolMusic); }
int GameParams::GetVolumeSound() { return volume(keys::kVolSound); }
void GameParams::SetVolumeOverall(int ii, bool) { setAndSave(keys::kVolOverall, ii); }
void GameParams::SetVolumeMusic(int ii, bool) { setAndSave(keys::kVolMusic, ii); }
void GameParams::SetVolumeSound(int ii, bool) { setAndSave(keys::kVolSound, ii); }
bool GameParams::GetMute() { return keys::read(keys::kVolMute) == 1; }
void GameParams::SetMute(bool b1, bool) { setAndSave(keys::kVolMute, b1 ? 1 : 0); }

void GameParams::ShowSoundSettings(const std::string& s1) {
  vx::log::info(s1, " sound: overall ", GetVolumeOverall(), ", music ", GetVolumeMusic(),
                ", effects ", GetVolumeSound(), ", mute ", GetMute() ? "on" : "off");
}

}  // namespace game
