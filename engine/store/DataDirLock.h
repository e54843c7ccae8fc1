#pragma once
// One copy of the game at a time per data folder: two copies writing one store would overwrite
// each other's keys. The lock is the operating system's, so it goes with the process, however
// that ends (a crash or kill -9 leaves no stale lock behind).
#include <filesystem>
#include <string>

namespace vx {

class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock() { release(); }
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Takes the lock of `dir` (created if missing). False when it cannot: `why` says whether
  // another copy holds it or the folder cannot be used.
  bool acquire(const std::filesystem::path& dir, std::string& why);
  void release();
  bool held() const { return fd_ >= 0; }

  static constexpr const char* kFileName = "varnox2d.lock";

 private:
  int fd_ = -1;
};

}  // namespace vx
