/*
 * Unscrambles bytes where needed and cuts the text into non-empty lines. The splitting is done in
 * splitNumberedLines alone; the other functions wrap it, so numbered and plain results hold the
 * same lines in the same order.
 */
#include "game/levels/LevelFile.h"

#include "game/levels/LevelCipher.h"

namespace game {

std::vector<LevelFile::Line> LevelFile::splitNumberedLines(std::string_view text) {
  std::vector<Line> lines;
  int64_t number = 1;
  std::size_t start = 0;
  // p runs one past the last character so that a final line without a line break is still stored.
  for (std::size_t p = 0; p <= text.size(); ++p) {
    const bool atEnd = p == text.size();
    if (!atEnd && text[p] != '\r' && text[p] != '\n') continue;
    if (p > start) lines.push_back({number, std::string(text.substr(start, p - start))});
    start = p + 1;
    if (atEnd) break;
    // CR LF is one break; a lone CR or LF is one break too.
    if (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ++start, ++p;
    ++number;
  }
  return lines;
}

std::vector<std::string> LevelFile::splitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (auto& line : splitNumberedLines(text)) lines.push_back(std::move(line.text));
  return lines;
}

std::vector<LevelFile::Line> LevelFile::readNumberedLines(std::string_view bytes) {
  return splitNumberedLines(LevelCipher::decode(bytes));
}

std::vector<std::string> LevelFile::readLines(std::string_view bytes) {
  return splitLines(LevelCipher::decode(bytes));
}

}  // namespace game
