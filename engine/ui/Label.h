/*
 * Holds a label's text and style as plain values; the setters only store them, so whatever draws
 * the label reads them through the getters.
 */
#pragma once
// Text drawn in its object's RectLayout rectangle. The font size is in canvas units.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace vx {

class Label : public Component {
 public:
  Label() = default;
  explicit Label(std::string text, float fontSize = 24) : text_(std::move(text)), fontSize_(fontSize) {}

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  // A size of zero or less is ignored and the previous one stays.
  void setFontSize(float units) { fontSize_ = units > 0 ? units : fontSize_; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  TextAlign align() const { return align_; }
  void setAlign(TextAlign a) { align_ = a; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }

 private:
  std::string text_;
  // Same as the constructor's default, so a label made without text starts at the same size as one
  // made with it.
  float fontSize_ = 24;
  Color color_;
  TextAlign align_ = TextAlign::TopLeft;
  bool visible_ = true;
};

}  // namespace vx
