#pragma once
// The game services kept on this device: one local profile (the system user's name and a
// random player id), the boards, scores, achievements and progress as tables of an SQLite file
// (services.sqlite in the data folder). A damaged file is moved aside and a fresh one made, as
// the store does; a file that cannot be used leaves the services in memory. Every value reaches
// SQL as a bound parameter. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/sdk/GameServices.h"
#include "engine/store/SqliteFile.h"

namespace vx::sdk {

class LocalGameServices : public GameServices {
 public:
  // Starts in memory with "Player" as the profile's name.
  LocalGameServices();
  ~LocalGameServices() override;
  LocalGameServices(const LocalGameServices&) = delete;
  LocalGameServices& operator=(const LocalGameServices&) = delete;

  // Moves to this file (folders are created). False when it cannot be used: then in memory.
  bool openFile(const std::filesystem::path& path);
  static std::filesystem::path defaultPath();  // <data folder>/services.sqlite
  const std::filesystem::path& path() const { return path_; }
  // The name a new profile gets (the system user's name); an existing profile keeps its own.
  void setProfileName(std::string name) { profileName_ = std::move(name); }
  // Milliseconds since 1970 for the scores' dates; the system clock unless replaced (tests).
  void setClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

  void declareBoard(const std::string& id, const std::string& title) override;
  void declareAchievement(const std::string& id, const std::string& title) override;
  std::string boardTitle(const std::string& id) const override;

  void signIn(const std::function<void(bool ok)>& done) override;
  bool signedIn() const override { return signedIn_; }
  std::optional<ServicePlayer> localPlayer() const override;
  void signOut() override { signedIn_ = false; }

  void reportScore(const std::string& board, int64_t score, const Answer& done) override;
  void reportProgress(const std::string& achievement, double percent, const Answer& done) override;

  std::vector<BoardEntry> topScores(const std::string& board, int count) const override;
  std::optional<BoardEntry> playerEntry(const std::string& board) const override;
  std::vector<AchievementState> achievements() const override;

 private:
  class Statements;
  sqlite::Attached attach(const std::string& location, std::string& why);
  void useMemory();

  std::filesystem::path path_;
  sqlite::Db db_;
  std::unique_ptr<Statements> sql_;
  std::string profileName_ = "Player";
  std::function<int64_t()> clock_;
  bool signedIn_ = false;
};

}  // namespace vx::sdk
