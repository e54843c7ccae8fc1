// Any bytes as the store file, then the rest of the input as changes to it: whatever the file
// held, the store opens (or falls back to memory) without crashing, and what was saved is what
// a fresh store reads back from the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace {

// In memory where the system has such a folder: every save syncs to disk, and runs are many.
std::filesystem::path folder() {
  std::error_code ec;
  const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                 : std::filesystem::temp_directory_path();
  static const auto dir = base / ("vx_fuzz_store_" + std::to_string(::getpid()));
  return dir;
}

// Reads the change list: each change is an op byte, a key length byte, the key, and a value.
class Changes {
 public:
  Changes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
  bool next(std::uint8_t& op, std::string& key, int& value, std::string& text) {
    if (end_ - p_ < 2) return false;
    op = *p_++;
    const std::size_t wanted = *p_++ % 16;
    const std::size_t n = std::min(wanted, static_cast<std::size_t>(end_ - p_));
    key.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4 && p_ < end_; ++i) bits = bits * 256 + *p_++;
    value = static_cast<int>(bits);
    text = key + "#" + std::to_string(value);
    return true;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vx::log::setLevel(vx::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes say how much of the input is the file.
  if (size < 2) return 0;
  const std::size_t fileBytes = std::min<std::size_t>((data[0] << 8 | data[1]), size - 2);
  const auto dir = folder();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  const auto file = dir / "store.sqlite";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 2),
                                              static_cast<std::streamsize>(fileBytes));
  using Value = std::variant<std::monostate, int, std::string>;  // monostate: deleted
  std::map<std::string, Value> expected;
  {
    vx::Store store;
    if (!store.openFile(file)) return 0;
    Changes changes(data + 2 + fileBytes, size - 2 - fileBytes);
    std::uint8_t op = 0;
    std::string key, text;
    int value = 0;
    while (changes.next(op, key, value, text)) {
      switch (op % 4) {
        case 0: store.setInt(key, value); expected[key] = value; break;
        case 1: store.setString(key, text); expected[key] = text; break;
        case 2: store.deleteKey(key); expected[key] = std::monostate{}; break;
        default:
          if (!store.save()) std::abort();
          break;
      }
    }
    if (!store.save()) std::abort();
  }
  vx::Store reopened;
  if (!reopened.openFile(file)) std::abort();
  for (const auto& [key, value] : expected) {
    if (std::holds_alternative<std::monostate>(value) ? reopened.hasKey(key) : !reopened.hasKey(key)) std::abort();
    // The fallback differs from the value without overflowing, so only a stored value matches.
    if (const int* i = std::get_if<int>(&value); i && reopened.getInt(key, *i ^ 1) != *i) std::abort();
    if (const auto* s = std::get_if<std::string>(&value); s && reopened.getString(key) != *s) std::abort();
  }
  return 0;
}
