#pragma once
// An orthographic view of the world: centred on its object's position, showing halfHeight
// world units above and below the centre, stretched over a screen of screenSize pixels.
// Screen points are pixels with the origin top-left and y growing downward; world y grows
// upward. The camera's rotation is not used.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace vx {

class World;

class Camera : public Behaviour {
 public:
  float halfHeight() const { return halfHeight_; }
  void setHalfHeight(float worldUnits) { halfHeight_ = worldUnits > 0 ? worldUnits : halfHeight_; }
  // Set by the backend to the size of what it renders into.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 pixels);
  Color background() const { return background_; }
  void setBackground(Color c) { background_ = c; }
  // The world is drawn only inside this world-space box (a battlefield within its margins);
  // without one, wherever the camera sees.
  void clipWorldTo(Vec2 min, Vec2 max) { clip_ = {min, max}; }
  void clearWorldClip() { clip_.reset(); }
  // That box on the screen, in pixels; nothing when there is none.
  std::optional<Rect> worldClipOnScreen() const;

  float pixelsPerUnit() const { return screenSize_.y / (2 * halfHeight_); }
  // Half the visible width and height, world units.
  Vec2 halfExtents() const;
  Vec2 worldToScreen(Vec3 world) const;
  // The world point (z = 0) seen at a screen point.
  Vec3 screenToWorld(Vec2 screen) const;

  // The first camera, in creation order, that is enabled on an active object; nullptr if none.
  static Camera* main(World& world);

 private:
  float halfHeight_ = 5;
  Vec2 screenSize_{1280, 720};
  Color background_{0, 0, 0, 1};
  struct Box {
    Vec2 min, max;
  };
  std::optional<Box> clip_;
};

}  // namespace vx
