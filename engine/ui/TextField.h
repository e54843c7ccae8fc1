#pragma once
// A one-line text input: while it holds the selection, what the keyboard types (Input::typed)
// is added to its text and Backspace takes the last character off; submit (Enter, a pad's A,
// a click) hands the text to its submit action. The text is shown on an optional label.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace vx {

class Label;

class TextField : public Selectable {
 public:
  const std::string& text() const { return text_; }
  // Cut to the length limit; the label follows.
  void setText(std::string text);
  // Characters at most (0: no limit).
  void setMaxLength(size_t n);
  void setLabel(Label* label);
  void setOnSubmit(std::function<void(const std::string&)> action) { onSubmit_ = std::move(action); }

 protected:
  void onUpdate() override;
  void submit() override;
  // A click only takes the selection (to type into); Enter or a pad's A submits.
  void pointerClick() override {}

 private:
  void show();
  std::string text_;
  size_t maxLength_ = 0;
  Ref<Label> label_;
  std::function<void(const std::string&)> onSubmit_;
};

// The characters (code points) of a UTF-8 text.
size_t utf8Length(const std::string& s);
// The text without its last character.
void utf8PopBack(std::string& s);

}  // namespace vx
