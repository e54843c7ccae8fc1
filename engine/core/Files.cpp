/*
 * Reads whole files under a byte limit and replaces files by way of a temporary one, giving a
 * reason in words for each failure. The work is done on raw descriptors held by Descriptor, so
 * early returns close them; where the result of close matters, the descriptor is taken out and
 * closed by hand. writeAtomically turns folders away and leaves devices and pipes to writeInPlace.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

namespace vx::files {
namespace {

std::string systemReason(int err) { return std::strerror(err); }

// Closes the descriptor when it goes out of scope, unless told it was closed.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string notAFile(const std::filesystem::path& path) {
  std::error_code ec;
  // status follows links, so a link to a regular file passes. A missing file may set ec as well,
  // which is why not_found is tested first.
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::not_found) return "no such file";
  if (ec) return ec.message();
  if (type == std::filesystem::file_type::directory) return "it is a folder, not a file";
  if (type != std::filesystem::file_type::regular) return "not a regular file";
  return "";
}

std::optional<std::string> readAll(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& why) {
  why = notAFile(path);
  if (!why.empty()) return std::nullopt;
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat info {};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
    why = "read error: " + systemReason(errno);
    return std::nullopt;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Refused by its reported size before any memory is reserved for it.
  if (size > maxBytes) {
    why = "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
    return std::nullopt;
  }
  try {
    std::string bytes;
    // The size is only a hint for the reservation; the loop reads until end of file, so a file
    // that reports 0 bytes but has content, as under /proc, is still read in full.
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
      // A signal interrupted the call before any data arrived; that is no error, so it is tried
      // again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = "read error: " + systemReason(errno);
        return std::nullopt;
      }
      if (n == 0) break;
      // The file may grow while it is read; the limit holds all the same.
      if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
        why = "it is more than the " + std::to_string(maxBytes) + " bytes allowed";
        return std::nullopt;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  } catch (const std::bad_alloc&) {
    why = "not enough memory to read it";
    return std::nullopt;
  }
}

namespace {

// write may take fewer bytes than offered, so each round goes on from `done`: if 600 of 1000 are
// taken, the next call offers the other 400. Empty input succeeds without a call.
bool writeEverything(int fd, std::string_view bytes, int& err) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A device or pipe named as the output cannot be replaced; it is written as it is, checked.
bool writeInPlace(const std::filesystem::path& path, std::string_view bytes, std::string& why) {
  Descriptor file{::open(path.c_str(), O_WRONLY | O_CLOEXEC)};
  int err = file.fd < 0 ? errno : 0;
  if (file.fd >= 0 && writeEverything(file.fd, bytes, err)) {
    const int fd = file.fd;
    // Given up before the close, or the destructor would close the same number again, by then
    // perhaps another thread's file.
    file.fd = -1;
    if (::close(fd) != 0) err = errno;
  }
  if (err == 0) return true;
  why = "write failed: " + systemReason(err);
  return false;
}

}  // namespace

bool writeAtomically(const std::filesystem::path& requested, std::string_view bytes, std::string& why) {
  std::error_code ec;
  // Through a link the file it points at is replaced, not the link.
  const auto path = std::filesystem::is_symlink(requested, ec) ? std::filesystem::weakly_canonical(requested, ec)
                                                              : requested;
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::directory) {
    why = "it is a folder, not a file";
    return false;
  }
  // A missing file and a failed status query both go on to the temporary file; only something that
  // exists as another type is written in place.
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular &&
      type != std::filesystem::file_type::none)
    return writeInPlace(path, bytes, why);

  // The temporary file must share the target's folder, since rename does not work across file
  // systems. A bare file name has an empty parent, hence ".".
  const auto folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  std::string temp = (folder / std::string(".").append(path.filename().string()).append(".XXXXXX")).string();
  // mkstemp overwrites the six X's in `temp` itself, so afterwards it holds the real name:
  // "save.dat" becomes "./.save.dat." plus six characters.
  Descriptor file{::mkstemp(temp.data())};
  if (file.fd < 0) {
    why = "cannot create a file in " + folder.string() + ": " + systemReason(errno);
    return false;
  }
  // Removes the temporary file and leaves the target untouched. The error code comes in as an
  // argument, so it is captured before unlink can change errno.
  auto fail = [&](const char* what, int err) {
    why = std::string(what) + ": " + systemReason(err);
    ::unlink(temp.c_str());
    return false;
  };
  // mkstemp makes the file readable by its owner only; a written file gets the usual mode.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(file.fd, 0666 & ~mask);
  if (int err = 0; !writeEverything(file.fd, bytes, err)) return fail("write failed", err);
  // Must come before the rename; otherwise a crash could leave the target's name on a file whose
  // bytes never reached the disk.
  if (::fsync(file.fd) != 0) return fail("flush to disk failed", errno);
  const int fd = file.fd;
  file.fd = -1;
  if (::close(fd) != 0) return fail("close failed", errno);
  // The switch is a single step: whoever opens the path gets either the whole old file or the
  // whole new one.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the file", errno);
  return true;
}

}  // namespace vx::files
