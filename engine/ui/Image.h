#pragma once
// A picture or a plain coloured rectangle filling its object's RectLayout rectangle.
// An Animator on the same object can drive its sprite and frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/FrameTarget.h"

namespace vx {

class Image : public Component, public FrameTarget {
 public:
  Image() = default;
  // An empty sprite name draws a plain rectangle of the colour.
  explicit Image(std::string sprite, Color color = Color::white()) : sprite_(std::move(sprite)), color_(color) {}
  explicit Image(Color color) : color_(color) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string name) { sprite_ = std::move(name); }
  int frame() const { return frame_; }
  void setFrame(int frame) { frame_ = frame < 0 ? 0 : frame; }
  void showFrame(const std::string& sprite, int frame) override {
    sprite_ = sprite;
    setFrame(frame);
  }

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  // Whether pointers stop here (a panel's backdrop shields what lies under it). Default on.
  bool catchesPointer() const { return catchesPointer_; }
  void setCatchesPointer(bool on) { catchesPointer_ = on; }

  // Set by the control whose state this image shows (normal, highlighted, pressed, disabled).
  Color stateTint() const { return stateTint_; }
  void setStateTint(Color c) { stateTint_ = c; }
  Color drawColor() const { return color_ * stateTint_; }

 private:
  std::string sprite_;
  int frame_ = 0;
  Color color_;
  bool visible_ = true;
  bool catchesPointer_ = true;
  Color stateTint_;
};

}  // namespace vx
