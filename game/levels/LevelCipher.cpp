/*
 * Recognises a scrambled file by its leading signature and XORs its payload with a repeating key.
 * XOR undoes itself, so decode and encode share applyKeyStream: decode strips the signature first,
 * encode writes it first and starts past it. Both count the key from the first payload byte; if
 * those starts differed, encoded files would decode to garbage.
 */
#include "game/levels/LevelCipher.h"

#include <algorithm>

#include "game/progress/GlobalQV.h"

namespace game {

LevelFileKind LevelCipher::classify(std::string_view bytes) {
  if (GlobalQV::cmpbytes(kSignatureV2, bytes) == 0) return LevelFileKind::ScrambledV2;
  if (GlobalQV::cmpbytes(kSignatureV1, bytes) == 0) return LevelFileKind::ScrambledV1;
  return LevelFileKind::Plain;
}

std::uint8_t LevelCipher::keyByte(std::size_t k) {
  // The phrase length is capped at 256 so that any phrase indexes like a byte would.
  const std::size_t length = std::min<std::size_t>(kPassPhrase.size(), 256);
  // The key repeats with the phrase: with 30 letters, k = 29 takes the last one and k = 30 the
  // first again.
  return static_cast<std::uint8_t>(kPassPhrase[k % length]);
}

void LevelCipher::applyKeyStream(std::string& bytes, std::size_t from, bool withMask) {
  for (std::size_t p = from; p < bytes.size(); ++p) {
    std::uint8_t b = static_cast<std::uint8_t>(bytes[p]) ^ keyByte(p - from);
    if (withMask) b ^= kMaskByte;
    bytes[p] = static_cast<char>(b);
  }
}

std::string LevelCipher::decode(std::string_view bytes) {
  const LevelFileKind kind = classify(bytes);
  if (kind == LevelFileKind::Plain) return std::string(bytes);
  std::string payload(bytes.substr(kHeaderLength));
  applyKeyStream(payload, 0, kind == LevelFileKind::ScrambledV2);
  return payload;
}

std::string LevelCipher::encode(std::string_view payload, LevelFileKind kind) {
  if (kind == LevelFileKind::Plain) return std::string(payload);
  std::string out(kind == LevelFileKind::ScrambledV2 ? kSignatureV2 : kSignatureV1);
  out.append(payload);
  // Starting at 5 leaves the signature readable and gives out[5] key byte 0, the one decode uses
  // for payload[0].
  applyKeyStream(out, kHeaderLength, kind == LevelFileKind::ScrambledV2);
  return out;
}

const char* LevelCipher::kindName(LevelFileKind kind) {
  switch (kind) {
    case LevelFileKind::ScrambledV1: return "scrambled v1";
    case LevelFileKind::ScrambledV2: return "scrambled v2";
    case LevelFileKind::Plain: break;
  }
  return "plain";
}

}  // namespace game
