#pragma once
// A menu screen's widgets, built from its layout file "layouts/<screen>" under assets/ and
// looked up by the names the screen's fields carry. A layout may say which object plays a
// field with a "refs" table ({"DefaultControlGo": "Play1PButton"}); otherwise the object of
// the field's own name plays it. When the file is missing or broken, the screen gets a plain
// column of buttons for the operations it lists, so it stays usable.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"

namespace vx {
class Label;
class Object;
class World;
}  // namespace vx

namespace game {

class ScreenLayout {
 public:
  struct FallbackButton {
    std::string label;
    std::string op;
    std::string arg;
  };

  // Reads and builds the screen; `fallback` is used when the layout cannot be.
  ScreenLayout(vx::World& world, const std::string& screen, const vx::UiHandlers& handlers,
               const std::vector<FallbackButton>& fallback);

  vx::Object* root() const { return root_; }
  const vx::UiLayout& layout() const { return layout_; }
  // The object that plays a field, or nullptr (optional widgets are skipped by the screens).
  vx::Object* get(const std::string& field) const;
  // The label of that object, or of its child "Text" (a button's caption).
  vx::Label* label(const std::string& field) const;
  static vx::Label* labelOf(vx::Object* o);

  static std::string assetName(const std::string& screen) { return "layouts/" + screen; }

 private:
  vx::UiLayout layout_;
  vx::Object* root_ = nullptr;
  std::vector<std::pair<std::string, std::string>> refs_;
};

// A layout handler that runs one of a screen's operations while the screen lives.
template <class Screen>
std::function<void(const std::string&)> operation(const vx::Ref<Screen>& screen, void (Screen::*op)()) {
  return [screen, op](const std::string&) {
    if (Screen* s = screen.get()) (s->*op)();
  };
}

// Shows or hides an object that may be missing.
void setShown(vx::Object* o, bool shown);
// Sets a label's text when the label is there.
void setText(vx::Label* label, const std::string& text);

}  // namespace game
