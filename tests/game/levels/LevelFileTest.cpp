/*
 * Covers the way from the bytes of a level file to its lines. LevelCipher tells the kind of file
 * by its first five characters and decodes what follows them, and LevelFile cuts the text at line
 * breaks and drops empty lines. readLines joins both steps, so it takes plain and scrambled files
 * alike.
 */
#include <gtest/gtest.h>

#include "game/levels/LevelCipher.h"
#include "game/levels/LevelFile.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase {
  std::string text;
  Lines lines;
};

class SplitLines : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, DropsEmptyPiecesAndKeepsSpaces) {
  EXPECT_EQ(LevelFile::splitLines(GetParam().text), GetParam().lines);
}

// Lines are not trimmed: " x " keeps its spaces and a lone tab counts as a line, while text made
// only of breaks gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    testing::Values(SplitCase{"a\r\n\r\nb\n", {"a", "b"}}, SplitCase{"a\rb\r\rc", {"a", "b", "c"}},
                    SplitCase{"", {}}, SplitCase{"\r\n\n\r", {}}, SplitCase{" x \n\t", {" x ", "\t"}},
                    SplitCase{"last line without break", {"last line without break"}}));

TEST(LevelFile, NumbersLinesOfTheDecodedText) {
  const auto lines = LevelFile::splitNumberedLines("a\r\n\r\nb\rc\n\nd");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[1].number, 3);
  EXPECT_EQ(lines[2].number, 4);
  EXPECT_EQ(lines[3].number, 6);
  EXPECT_EQ(lines[3].text, "d");
}

TEST(LevelFile, PlainFileWithByteOrderMarkKeepsIt) {
  const auto lines = LevelFile::readLines("\xEF\xBB\xBFline\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "\xEF\xBB\xBFline");
}

TEST(LevelCipher, ClassifiesBySignature) {
  EXPECT_EQ(LevelCipher::classify("QVEN2xyz"), LevelFileKind::ScrambledV2);
  EXPECT_EQ(LevelCipher::classify("QVENCxyz"), LevelFileKind::ScrambledV1);
  EXPECT_EQ(LevelCipher::classify("QVENC"), LevelFileKind::ScrambledV1);
  // One character short of a signature is plain text, and so is the right word in lower case.
  EXPECT_EQ(LevelCipher::classify("QVEN"), LevelFileKind::Plain);
  EXPECT_EQ(LevelCipher::classify("qvencxyz"), LevelFileKind::Plain);
  EXPECT_EQ(LevelCipher::classify(""), LevelFileKind::Plain);
}

TEST(LevelCipher, Version1XorsWithThePhraseRestartingAfterTheSignature) {
  const std::string payload(31, 'a');
  const std::string file = LevelCipher::encode(payload, LevelFileKind::ScrambledV1);
  ASSERT_EQ(file.size(), 36u);
  EXPECT_EQ(file.substr(0, 5), "QVENC");
  const auto phrase0 = static_cast<unsigned char>(LevelCipher::kPassPhrase[0]);
  EXPECT_EQ(static_cast<unsigned char>(file[5]), 'a' ^ phrase0);
  // Payload byte 30 meets the first character of the phrase again, which is why the payload needs
  // 31 bytes; with the signature that makes 36.
  EXPECT_EQ(static_cast<unsigned char>(file[5 + 30]), 'a' ^ phrase0);
  EXPECT_EQ(static_cast<unsigned char>(file[6]),
            'a' ^ static_cast<unsigned char>(LevelCipher::kPassPhrase[1]));
}

TEST(LevelCipher, Version2DiffersFromVersion1ByTheMaskInEveryPayloadByte) {
  const std::string text = "a\r\n\r\nb\n";
  const std::string v1 = LevelCipher::encode(text, LevelFileKind::ScrambledV1);
  const std::string v2 = LevelCipher::encode(text, LevelFileKind::ScrambledV2);
  ASSERT_EQ(v1.size(), v2.size());
  EXPECT_EQ(v2.substr(0, 5), "QVEN2");
  // XOR of the two files cancels both the text and the phrase and leaves the mask alone. The loop
  // starts at 5 because the signatures are not masked.
  for (std::size_t p = 5; p < v1.size(); ++p)
    EXPECT_EQ(static_cast<unsigned char>(v1[p] ^ v2[p]), LevelCipher::kMaskByte) << p;
  for (const std::string& file : {v1, v2}) EXPECT_EQ(LevelFile::readLines(file), (Lines{"a", "b"}));
}

TEST(LevelCipher, RoundTripsEveryByteValue) {
  // The text starts with a zero byte, so its plain form cannot be mistaken for a signature.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (auto kind : {LevelFileKind::Plain, LevelFileKind::ScrambledV1, LevelFileKind::ScrambledV2})
    EXPECT_EQ(LevelCipher::decode(LevelCipher::encode(all, kind)), all);
}

TEST(LevelCipher, ShortFiles) {
  // A signature with nothing after it is a scrambled file with an empty payload, hence no lines.
  EXPECT_TRUE(LevelFile::readLines("QVENC").empty());
  EXPECT_TRUE(LevelFile::readLines("QVEN2").empty());
  EXPECT_EQ(LevelFile::readLines("QVE"), (Lines{"QVE"}));
}

}  // namespace
}  // namespace game
