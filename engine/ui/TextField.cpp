/*
 * Edits a line of UTF-8 text while the field is selected and copies it to the label after each
 * change. Typing, limit changes and direct sets go through setText, which strips control
 * characters before it cuts to length.
 */
#include "engine/ui/TextField.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"

namespace vx {

namespace {
// Continuation bytes have the form 10xxxxxx; skipping them counts characters: é is C3 A9, and C3
// alone counts.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t utf8Length(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += continuation(c) ? 0 : 1;
  return n;
}

void utf8PopBack(std::string& s) {
  while (!s.empty() && continuation(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

void TextField::setText(std::string text) {
  // Control characters (a typed tab or newline) have no place on one line.
  std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  while (maxLength_ > 0 && utf8Length(text) > maxLength_) utf8PopBack(text);
  text_ = std::move(text);
  show();
}

void TextField::setMaxLength(size_t n) {
  maxLength_ = n;
  setText(text_);
}

void TextField::setLabel(Label* label) {
  label_ = label;
  show();
}

void TextField::show() {
  if (auto* l = label_.get()) l->setText(text_);
}

void TextField::onUpdate() {
  if (!isSelected() || !canSelect()) return;
  const Input& input = world().service<Input>();
  std::string next = text_;
  // Backspace acts on the old text before this frame's typing is added, so it does not remove a
  // character just typed.
  if (input.pressed(Key::Backspace)) utf8PopBack(next);
  next += input.typed();
  if (next != text_) setText(std::move(next));
}

void TextField::submit() {
  if (!onSubmit_) return;
  auto action = onSubmit_;
  const std::string text = text_;
  World::guarded("text field submit", [&] { action(text); });
}

}  // namespace vx
