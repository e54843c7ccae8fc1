// varnox2d-lvl: scrambles, unscrambles and checks the game's level files.
//   varnox2d-lvl encode --v1|--v2 IN OUT   plain text -> scrambled file
//   varnox2d-lvl decode IN                 the lines the game reads, one per line
//   varnox2d-lvl check FILE...             structure, tiles, free cells, ways to the base
//   varnox2d-lvl reserved [--v2]           the cells maps keep free (B base, X others), for
//                                          generators that draw maps
// Exit status: 0 fine, 1 a file failed, 2 bad command line.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/levels/LevelCipher.h"
#include "game/levels/LevelFile.h"
#include "game/levels/MapLayout.h"
#include "game/progress/GlobalQV.h"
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

constexpr const char* kUsageText =
    "usage: varnox2d-lvl encode --v1|--v2 IN OUT\n"
    "       varnox2d-lvl decode IN\n"
    "       varnox2d-lvl check FILE...\n"
    "       varnox2d-lvl reserved [--v2]\n"
    "       varnox2d-lvl --help\n";

int usage() {
  std::cerr << kUsageText;
  return kUsage;
}

// The whole file, or nothing after saying on stderr why not. The game reads no level larger
// than its limit, so neither does the tool.
std::optional<std::string> readFile(const std::string& path) {
  std::string why;
  auto bytes = vx::files::readAll(path, game::GlobalQV::kMaxLevelFileBytes, why);
  if (!bytes) std::cerr << path << ": " << why << '\n';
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
  // A good file already there stays as it was unless the whole new one is written.
  std::string why;
  if (!vx::files::writeAtomically(args[2], LevelCipher::encode(*text, kind), why)) {
    std::cerr << args[2] << ": cannot be written (" << why << ")\n";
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
    for (const LevelProblem& p : problems) {
      if (p.line > 0) std::cerr << file << ':' << p.line << ':' << p.column << ": " << p.message << '\n';
      else std::cerr << file << ": " << p.message << '\n';
    }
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
  if (command == "--help" || command == "-h") {
    std::cout << kUsageText;
    return 0;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "encode") return encode(args);
  if (command == "decode") return decode(args);
  if (command == "check") return check(args);
  if (command == "reserved") return reserved(args);
  return usage();
}
