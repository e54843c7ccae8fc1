#pragma once
// The pad page's address as a QR code picture for the pairing panel: dark modules on white,
// each module `modulePixels` wide, with the four-module quiet margin readers need.
#include <optional>
#include <string>

#include "engine/render/SpriteLibrary.h"

namespace vcont2 {

// None when the text cannot be encoded (empty, or too long for a QR code).
std::optional<vx::Picture> PadQrPicture(const std::string& text, int modulePixels = 6);

}  // namespace vcont2
