#pragma once
// What to draw this frame, in order: world sprites sorted by sorting order (ties in creation
// order), then UI in screen space (canvases by their order, each tree parent before children).
// Built after World::step(); a backend draws the items front to back as listed, and headless
// code inspects them. Every item carries its quad in screen pixels, so a backend needs no
// camera maths.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace vx {

class Object;
class World;

// Where a label's text sits inside its rectangle.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct DrawItem {
  enum class Kind { Sprite, Box, Text };  // Box: a plain coloured rectangle (UI image without a sprite)
  enum class Space { World, Screen };

  Kind kind = Kind::Sprite;
  Space space = Space::World;
  std::string sprite;  // sheet name (Sprite)
  int frame = 0;
  Color color;         // tint with alpha (Sprite, Box) or text colour (Text)
  // Screen pixels. A sprite's picture maps its top-left, top-right, bottom-right and
  // bottom-left onto these corners in that order (rotation and mirroring included).
  std::array<Vec2, 4> corners{};
  Rect bounds;         // the corners' bounding box (the rectangle itself for UI items)
  int sortingOrder = 0;
  Vec3 worldPosition;  // World items: the sprite's centre
  std::string text;    // Text
  float fontSize = 0;  // Text: pixels
  TextAlign align = TextAlign::TopLeft;
  const Object* source = nullptr;  // the object it came from; valid until the world steps again
};

struct DrawList {
  bool hasCamera = false;  // without a camera no world items are listed
  Color background{0, 0, 0, 1};
  // Screen pixels: world items show only inside it (the camera's world clip); none: everywhere.
  std::optional<Rect> worldClip;
  Vec2 screenSize{1280, 720};
  std::vector<DrawItem> items;

  void clear() { *this = DrawList{}; }
  // Items made from one object, in draw order.
  std::vector<const DrawItem*> itemsOf(const Object* source) const;
};

// Lists the visible sprites of active objects as the main camera sees them, sorted; sprites
// wholly off screen or outside the camera's world clip are left out. Fills the list's camera
// facts.
void collectSprites(World& world, DrawList& list);

}  // namespace vx
