#pragma once
// Level sets, unlocked levels, the picked level and the sound settings, kept in the store; and
// the configuration file, read once (or at every level start when it asks for that).
#include <memory>
#include <string>

#include "game/progress/QVConfig.h"

namespace game {

class GameParams {
 public:
  static inline std::unique_ptr<QVConfig> m_sConfig;
  static inline int iLevelSetCount = 2;

  static QVConfig& GetConfig();
  // Reads "conf1.txt" unless it has been read already.
  static void InitConfig();
  // Reads the file again when its "reload_config" is set; called at every level start.
  static void RestartConfig();

  static int GetLevelSet();
  static void SetLevelSet(int ii);  // not saved at once
  static int GetLastLevelSetPicked() { return GetLevelSet(); }
  static void SetLastLevelSetPicked(int ii) { SetLevelSet(ii); }
  // The store suffix of the current level set: "" for set 0, "_<set>" otherwise.
  static std::string GetS2();

  static int GetLevelMaxUnlock(int MaxLevelUnlockedByDefaultIn);
  static void SetLevelMaxUnlock(int levelPicked);  // saved at once
  static void SetLevelPicked(int iLev);

  // Volumes 0..100. The setters save at once whatever bSave says.
  static int GetVolumeOverall();
  static int GetVolumeMusic();
  static int GetVolumeSound();
  static void SetVolumeOverall(int ii, bool bSave);
  static void SetVolumeMusic(int ii, bool bSave);
  static void SetVolumeSound(int ii, bool bSave);
  static bool GetMute();
  static void SetMute(bool b1, bool bSave);
  // Logs the four sound settings, tagged with s1.
  static void ShowSoundSettings(const std::string& s1);
};

}  // namespace game
