#pragma once
// The root of a UI tree. Its children are laid out on the whole screen in canvas units:
// pixels of a reference screen (1280 x 720 by default), scaled to the real screen.
// Canvases draw in sorting order (higher on top; ties in creation order); a canvas inside
// another canvas's tree is drawn as part of that tree.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectLayout.h"

namespace vx {

class Canvas : public Component {
 public:
  enum class Scaling {
    FitReference,    // the reference screen, scaled to fit inside the real one
    ConstantPixels,  // one canvas unit is one pixel
  };

  Vec2 referenceSize() const { return referenceSize_; }
  void setReferenceSize(Vec2 pixels);
  Scaling scaling() const { return scaling_; }
  void setScaling(Scaling s) { scaling_ = s; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole screen, with the canvas's scale: what its children are laid out in.
  UiFrame frame() const;

 private:
  Vec2 referenceSize_{1280, 720};
  Scaling scaling_ = Scaling::FitReference;
  int sortingOrder_ = 0;
};

}  // namespace vx
