/*
 * Holds an exclusive flock on a file in the data folder through one descriptor, fd_, which is -1
 * while nothing is held.
 */
#include "engine/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace vx {

bool DataDirLock::acquire(const std::filesystem::path& dir, std::string& why) {
  // An earlier lock goes first, so a failed acquire leaves none held.
  release();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = "cannot create " + dir.string() + " (" + ec.message() + ")";
    return false;
  }
  const auto file = dir / kFileName;
  // O_CLOEXEC keeps a program started from the game from inheriting the descriptor and, with it,
  // the lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "cannot open " + file.string() + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since close may overwrite errno.
    const int err = errno;
    ::close(fd);
    why = err == EWOULDBLOCK ? "another copy of the game is using " + dir.string()
                             : "cannot lock " + file.string() + " (" + std::strerror(err) + ")";
    return false;
  }
  fd_ = fd;
  return true;
}

void DataDirLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing lets go of the lock
  fd_ = -1;
}

}  // namespace vx
