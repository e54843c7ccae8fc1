#pragma once
// A picture drawn in the world at its object's transform: centred on the object's position,
// rotated and mirrored by the top-left 2x2 of worldLinear(). Higher sorting orders draw on top
// (forest above tanks); equal orders draw in creation order.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/FrameTarget.h"

namespace vx {

class Sprite : public Component, public FrameTarget {
 public:
  explicit Sprite(std::string name = {}) : name_(std::move(name)) {}

  // Key into the art manifest (SpriteLibrary).
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int frame() const { return frame_; }
  void setFrame(int frame) { frame_ = frame < 0 ? 0 : frame; }
  void showFrame(const std::string& sprite, int frame) override;

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Size in world units before the transform's scale: the explicit size if one was set,
  // else the manifest's frame size, else (0, 0) (not drawn; the manifest logs the name).
  Vec2 size() const;
  void setSize(Vec2 worldUnits) { size_ = worldUnits; }
  void clearSize() { size_.reset(); }

 private:
  std::string name_;
  int frame_ = 0;
  Color color_;
  bool visible_ = true;
  int sortingOrder_ = 0;
  std::optional<Vec2> size_;
};

}  // namespace vx
