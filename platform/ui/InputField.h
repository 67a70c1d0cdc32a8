#pragma once
// A one-line text entry. A click focuses it; typed text and Backspace edit it while
// focused; Return or a click elsewhere ends the edit (onEndEdit). The optional
// textComponent shows the text, the optional placeholder shows while it is empty.
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace kl {

class Text;
class Graphic;

class InputField : public Selectable {
 public:
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;

  const std::string& text() const { return text_; }
  // Cut to the character limit; fires onValueChanged only when the text changes.
  void setText(std::string text);
  void SetTextWithoutNotify(std::string text);
  // 0 means no limit. Counted in characters (UTF-8 code points), not bytes.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  // Focus and unfocus. Unfocusing a focused field fires onEndEdit with its text.
  void ActivateInputField();
  void DeactivateInputField();
  // Typing while focused (ignored otherwise); text past the limit is dropped.
  void AppendText(std::string_view typed);
  void Backspace();

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

}  // namespace kl
