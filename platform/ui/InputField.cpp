/*
 * Holds one line of UTF-8 text and its focus state. Setters, typing, Backspace and limit changes
 * all end in Set, which cuts the text to the limit, stores it, refreshes the linked components and
 * then notifies. Typing and Backspace need focus, while the setters work without it.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace kl {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so "é" (C3 A9) counts once, at C3.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// The first `limit` code points of s, never splitting a character.
std::string CutTo(std::string s, size_t limit) {
  size_t seen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    // The cut waits for the lead byte of the first character over the limit, so the last kept
    // character retains its continuation bytes.
    if (seen == limit) {
      s.resize(i);
      break;
    }
    ++seen;
  }
  return s;
}

}  // namespace

void InputField::setText(std::string text) { Set(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::setCharacterLimit(int limit) {
  characterLimit_ = limit > 0 ? limit : 0;
  Set(text_, true);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
  if (!focused_ || !IsInteractable()) return;
  Set(text_ + std::string(typed), true);
}

void InputField::Backspace() {
  // The empty check also protects size() - 1 below, which would wrap around on an unsigned zero.
  if (!focused_ || !IsInteractable() || text_.empty()) return;
  std::string shorter = text_;
  size_t end = shorter.size() - 1;
  while (end > 0 && IsContinuation(shorter[end])) --end;
  shorter.resize(end);
  Set(std::move(shorter), true);
}

void InputField::OnPointerClick(PointerEventData& event) {
  if (!IsInteractable()) return;
  ActivateInputField();
  event.Use();
}

void InputField::OnSubmit() {
  if (focused_) DeactivateInputField();
  else ActivateInputField();
}

// Disabling a focused field ends the edit, so onEndEdit fires here too.
void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Set(std::string text, bool notify) {
  if (characterLimit_ > 0 && CodePoints(text) > static_cast<size_t>(characterLimit_))
    text = CutTo(std::move(text), static_cast<size_t>(characterLimit_));
  const bool changed = text != text_;
  text_ = std::move(text);
  // The display is refreshed before listeners run, so they find it matching the new text.
  Show();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Text* t = textComponent.get()) t->setText(text_);
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace kl
