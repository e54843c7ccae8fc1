/*
 * Encodes the text with libqrencode and paints the modules into an RGBA picture, or gives none
 * when there is nothing to draw.
 */
#include "game/vcont2/PadQr.h"

#include <qrencode.h>

#include <memory>

namespace vcont2 {

std::optional<vx::Picture> PadQrPicture(const std::string& text, int modulePixels) {
  constexpr int kQuiet = 4;
  if (text.empty() || modulePixels < 1) return std::nullopt;
  // Version 0 lets the library pick the smallest code that fits; the unique_ptr frees it on every
  // return.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code) return std::nullopt;
  // 29 modules at 5 pixels give (29 + 8) * 5 = 185 a side.
  const int modules = code->width, side = (modules + 2 * kQuiet) * modulePixels;
  vx::Picture p;
  p.width = p.height = side;
  // All starts opaque white, so the margin and light modules need no writing, and dark ones change
  // only red, green and blue.
  p.rgba.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 255);
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x) {
      if (!(code->data[y * modules + x] & 1)) continue;  // bit 0: a dark module
      for (int py = 0; py < modulePixels; ++py)
        for (int px = 0; px < modulePixels; ++px) {
          const size_t at = (static_cast<size_t>((y + kQuiet) * modulePixels + py) * static_cast<size_t>(side) +
                             static_cast<size_t>((x + kQuiet) * modulePixels + px)) * 4;
          p.rgba[at] = p.rgba[at + 1] = p.rgba[at + 2] = 20;
        }
    }
  return p;
}

}  // namespace vcont2
