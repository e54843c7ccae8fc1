#pragma once
// Reading and writing whole files safely: a file read whole has a size limit, so a huge or
// hostile file is refused with a short reason instead of taking all memory; a file written
// replaces the old one only once every byte of the new one is on disk. Never throw.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vx::files {

// Why `path` cannot be read as a file ("" when it is a regular file): "no such file",
// "it is a folder, not a file", "not a regular file", or the system's reason.
std::string notAFile(const std::filesystem::path& path);

// The bytes of a regular file of at most `maxBytes`; nullopt with the reason otherwise (the
// reasons above, "it is N bytes, more than the M allowed", a read error, no memory for it).
std::optional<std::string> readAll(const std::filesystem::path& path, std::uint64_t maxBytes, std::string& why);

// Replaces `path` with `bytes`, or leaves it exactly as it was and says why: the bytes go to a
// temporary file in the same folder, every write, the flush to disk and the close are checked,
// and only then is it renamed over `path`.
bool writeAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& why);

}  // namespace vx::files
