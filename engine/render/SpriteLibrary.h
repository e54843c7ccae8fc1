#pragma once
// The art manifest: sprite names and how to cut and size them. One per world
// (world.service<SpriteLibrary>()), loaded by the app from assets/sprites/sprites.json.
//
// Manifest format:
//   { "pixelsPerUnit": 66.6667,                        (optional default for every sheet)
//     "sprites": {
//       "brick": { "file": "tiles/brick.png", "frameWidth": 16, "frameHeight": 16,
//                  "frames": 1, "fps": 0, "pixelsPerUnit": 66.6667, "slice": [6, 6, 6, 6] } } }
// Only "file" is required; frames are laid out left to right in the file.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace vx {

// A picture made while the game runs (a QR code), in place of a file: RGBA, rows top first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct SpriteSheet {
  static constexpr float kDefaultPixelsPerUnit = 66.6667f;

  std::string file;      // image path, relative to the manifest's folder (with `picture`: only its name)
  int frameWidth = 0;    // pixels of one frame
  int frameHeight = 0;
  int frames = 1;        // frames in the sheet
  float fps = 0;         // the sheet's own animation speed; 0: a still picture
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  // Borders (left, top, right, bottom, pixels) kept unstretched when a UI picture is drawn
  // larger: the corners stay, the edges stretch one way, the middle both. All 0: no slicing.
  std::array<int, 4> slice{0, 0, 0, 0};
  std::shared_ptr<const Picture> picture{};  // set: drawn from these pixels, not from a file

  // One frame's size in world units.
  Vec2 worldSize() const;
};

class SpriteLibrary : public Service {
 public:
  void add(std::string name, SpriteSheet sheet);
  // nullptr when the name is unknown.
  const SpriteSheet* find(std::string_view name) const;
  // Like find, but logs a warning the first time each unknown name is asked for.
  const SpriteSheet* lookup(std::string_view name) const;
  size_t size() const { return sheets_.size(); }

  // Adds every sheet of a manifest text; false (logged) if the text is not a manifest.
  bool loadJson(std::string_view text);
  bool loadFile(const std::string& path);

 private:
  std::map<std::string, SpriteSheet, std::less<>> sheets_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace vx
