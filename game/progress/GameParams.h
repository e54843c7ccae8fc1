#pragma once
// Level sets, unlocked levels, the picked level and the sound settings, kept in the store; and
// the configuration file, read once (or at every level start when it asks for that).
#include <memory>
#include <string>

#include "game/progress/QVConfig.h"

namespace vx {
class Assets;
class Store;
}  // namespace vx

namespace game {

class GameParams {
 public:
  static inline std::unique_ptr<QVConfig> m_sConfig;
  static inline int iLevelSetCount = 2;

  // The configuration is read from the assets given at its first use.
  static QVConfig& GetConfig(const vx::Assets& assets);
  // Reads "conf1.txt" unless it has been read already.
  static void InitConfig(const vx::Assets& assets);
  // Reads the file again when its "reload_config" is set; called at every level start.
  static void RestartConfig(const vx::Assets& assets);

  static int GetLevelSet(const vx::Store& store);
  static void SetLevelSet(vx::Store& store, int ii);  // not saved at once
  static int GetLastLevelSetPicked(const vx::Store& store) { return GetLevelSet(store); }
  static void SetLastLevelSetPicked(vx::Store& store, int ii) { SetLevelSet(store, ii); }
  // The store suffix of the current level set: "" for set 0, "_<set>" otherwise.
  static std::string GetS2(const vx::Store& store);

  static int GetLevelMaxUnlock(const vx::Store& store, int MaxLevelUnlockedByDefaultIn);
  static void SetLevelMaxUnlock(vx::Store& store, int levelPicked);  // saved at once
  static void SetLevelPicked(vx::Store& store, int iLev);

  // Volumes 0..100. The setters save at once whatever bSave says.
  static int GetVolumeOverall(const vx::Store& store);
  static int GetVolumeMusic(const vx::Store& store);
  static int GetVolumeSound(const vx::Store& store);
  static void SetVolumeOverall(vx::Store& store, int ii, bool bSave);
  static void SetVolumeMusic(vx::Store& store, int ii, bool bSave);
  static void SetVolumeSound(vx::Store& store, int ii, bool bSave);
  static bool GetMute(const vx::Store& store);
  static void SetMute(vx::Store& store, bool b1, bool bSave);
  // Logs the four sound settings, tagged with s1.
  static void ShowSoundSettings(const vx::Store& store, const std::string& s1);
};

}  // namespace game
