// varnox2d-lvl: scrambles, unscrambles and checks the game's level files.
//   varnox2d-lvl encode --v1|--v2 IN OUT   plain text -> scrambled file
//   varnox2d-lvl decode IN                 the lines the game reads, one per line
//   varnox2d-lvl check FILE...             structure, tiles, free cells, ways to the base
//   varnox2d-lvl reserved [--v2]           the cells maps keep free (B base, X others), for
//                                          generators that draw maps
// Exit status: 0 fine, 1 a file failed, 2 bad command line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/LevelCipher.h"
#include "game/levels/LevelFile.h"
#include "game/levels/MapLayout.h"
#include "tools/lvl/LevelCheck.h"

namespace {

using game::LevelCipher;
using game::LevelFile;
using game::LevelFileKind;
using game::MapLayout;
using lvl::LevelCheck;
using lvl::LevelProblem;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int usage() {
  std::cerr << "usage: varnox2d-lvl encode --v1|--v2 IN OUT\n"
               "       varnox2d-lvl decode IN\n"
               "       varnox2d-lvl check FILE...\n"
               "       varnox2d-lvl reserved [--v2]\n";
  return kUsage;
}

// Why `path` is not a level file to read ("" when it is a regular file).
std::string notAFile(const std::string& path) {
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  if (type == std::filesystem::file_type::not_found) return "no such file";
  if (ec) return "cannot be read (" + ec.message() + ")";
  if (type == std::filesystem::file_type::directory) return "is a folder, not a file";
  if (type != std::filesystem::file_type::regular) return "is not a regular file";
  return "";
}

// The whole file, or nothing after saying on stderr why not.
std::optional<std::string> readFile(const std::string& path) {
  if (const auto why = notAFile(path); !why.empty()) {
    std::cerr << path << ": " << why << '\n';
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (!in.is_open() || in.bad()) {
    std::cerr << path << ": cannot be read\n";
    return std::nullopt;
  }
  return bytes;
}

int encode(const std::vector<std::string>& args) {
  if (args.size() != 3 || (args[0] != "--v1" && args[0] != "--v2")) return usage();
  const auto kind = args[0] == "--v1" ? LevelFileKind::ScrambledV1 : LevelFileKind::ScrambledV2;
  const auto text = readFile(args[1]);
  if (!text) return kFailed;
  if (LevelCipher::classify(*text) != LevelFileKind::Plain) {
    std::cerr << args[1] << ":1:1: already scrambled; decode it first\n";
    return kFailed;
  }
  std::ofstream out(args[2], std::ios::binary | std::ios::trunc);
  out << LevelCipher::encode(*text, kind);
  if (!out.flush()) {
    std::cerr << args[2] << ": cannot be written\n";
    return kFailed;
  }
  return 0;
}

int decode(const std::vector<std::string>& args) {
  if (args.size() != 1) return usage();
  const auto bytes = readFile(args[0]);
  if (!bytes) return kFailed;
  for (const std::string& line : LevelFile::readLines(*bytes)) std::cout << line << '\n';
  return std::cout.flush() ? 0 : kFailed;
}

int check(const std::vector<std::string>& files) {
  if (files.empty()) return usage();
  int failed = 0;
  for (const std::string& file : files) {
    const auto bytes = readFile(file);
    if (!bytes) {
      ++failed;
      continue;
    }
    const auto problems = LevelCheck::check(*bytes, LevelCheck::formatFor(file));
    for (const LevelProblem& p : problems)
      std::cerr << file << ':' << p.line << ':' << p.column << ": " << p.message << '\n';
    if (!problems.empty()) ++failed;
  }
  std::cout << files.size() - static_cast<std::size_t>(failed) << " of " << files.size()
            << " files pass\n";
  return failed == 0 ? 0 : kFailed;
}

int reserved(const std::vector<std::string>& args) {
  if (args.size() > 1 || (args.size() == 1 && args[0] != "--v2")) return usage();
  const bool v2 = !args.empty();
  std::vector<std::string> rows(MapLayout::kMapSize, std::string(MapLayout::kMapSize, '.'));
  for (const auto& cell : MapLayout::reservedCells(v2))
    rows[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = 'X';
  for (const auto& cell : MapLayout::mainHouseCells(v2))
    rows[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)] = 'B';
  for (const auto& row : rows) std::cout << row << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "encode") return encode(args);
  if (command == "decode") return decode(args);
  if (command == "check") return check(args);
  if (command == "reserved") return reserved(args);
  return usage();
}
