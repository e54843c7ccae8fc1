#pragma once
// Light scrambling of level and configuration files, so a layout cannot be read or edited at a
// glance. It is not protection: the phrase and the mask ship inside the game. The game reads
// these files and the level tool writes them; both take the phrase and mask from here only.
//
// Layout: signature (5 bytes) + payload, every payload byte XORed with the pass phrase (its
// index restarting at the first byte after the signature) and, in version 2, the mask byte.
// Anything without a signature is plain text from byte 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

enum class LevelFileKind { Plain, ScrambledV1, ScrambledV2 };

class LevelCipher {
 public:
  static constexpr std::string_view kSignatureV1 = "QVENC";
  static constexpr std::string_view kSignatureV2 = "QVEN2";
  static constexpr std::size_t kHeaderLength = 5;
  // Changing either value makes every scrambled file in assets/ unreadable: re-encode them.
  static constexpr std::string_view kPassPhrase = "MarshTurretEmberQuillHarborVex";
  static constexpr std::uint8_t kMaskByte = 0xA7;

  // Version 2 is tested first, then version 1; a file shorter than a signature is plain.
  static LevelFileKind classify(std::string_view bytes);
  // The payload, unscrambled when the bytes carry a signature (one char per byte).
  static std::string decode(std::string_view bytes);
  // The inverse of decode: signature + scrambled payload; Plain returns the payload as it is.
  static std::string encode(std::string_view payload, LevelFileKind kind);
  // The key byte for payload byte k (k = 0 right after the signature).
  static std::uint8_t keyByte(std::size_t k);
  static const char* kindName(LevelFileKind kind);

 private:
  static void applyKeyStream(std::string& bytes, std::size_t from, bool withMask);
};

namespace level_cipher_checks {
constexpr bool allLetters(std::string_view s) {
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}
static_assert(LevelCipher::kPassPhrase.size() == 30, "the pass phrase has 30 letters");
static_assert(allLetters(LevelCipher::kPassPhrase), "the pass phrase is ASCII letters only");
}  // namespace level_cipher_checks

}  // namespace game
