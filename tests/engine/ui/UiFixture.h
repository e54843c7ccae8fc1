#pragma once
// A world with one canvas at its reference size (canvas units are pixels) and helpers to put
// controls at screen rectangles.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace vx::test {

struct UiFixture : ::testing::Test {
  World world;
  UiSystem& ui = world.service<UiSystem>();
  Object* canvas = world.create("Canvas");

  UiFixture() { canvas->add<Canvas>(); }

  // An object whose rectangle is (x, y, w, h) in canvas units from the parent's top-left.
  Object* box(const std::string& name, Rect r, Object* parent = nullptr) {
    Object* o = world.create(name, parent ? parent : canvas);
    o->add<RectLayout>(Vec2{r.w, r.h}, Vec2{r.x, r.y}, Vec2{0, 0}, Vec2{0, 0});
    return o;
  }
  // A button with an image, counting its clicks.
  Button* button(const std::string& name, Rect r, int* clicks = nullptr, Object* parent = nullptr) {
    Object* o = box(name, r, parent);
    o->add<Image>(Color::white());
    return o->add<Button>([clicks] {
      if (clicks) ++*clicks;
    });
  }
};

}  // namespace vx::test
