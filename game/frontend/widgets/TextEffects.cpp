/*
 * Drives one label in two ways. ShowNumberCount and ShowAddNumberCount only set the ends of a
 * count, which Update then advances frame by frame, while ShowText runs a coroutine. Both share
 * typing_, which keeps a finished count from removing the component under a running text.
 */
#include "game/frontend/widgets/TextEffects.h"

#include <charconv>

#include "game/frontend/widgets/CountStep.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

// Bytes in the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Blanks around the number and a leading plus, which from_chars itself rejects, are accepted, but
// nothing else: " +250 " gives 250, "250 pts" fails.
bool ParseNumber(std::string_view text, float& out) {
  size_t first = text.find_first_not_of(" \t");
  size_t last = text.find_last_not_of(" \t");
  if (first == std::string_view::npos) return false;
  text = text.substr(first, last - first + 1);
  if (text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

void TextEffects::Awake() { textObj = GetComponent<Text>(); }

void TextEffects::Update() { numberCountEffect(); }

void TextEffects::OnDisable() {
  StopAllCoroutines();
  // A stopped coroutine can no longer clear the flag itself.
  typing_ = false;
}

void TextEffects::ShowNumberCount(float value) {
  initialNumber = currentNumber;
  desiredNumber = value;
}

void TextEffects::ShowAddNumberCount(float value) {
  Text* label = textObj.get();
  float shown = 0;
  if (!label || !ParseNumber(label->text(), shown)) {
    LogWarning("TextEffects: the label does not show a number to count on from");
    return;
  }
  initialNumber = currentNumber = shown;
  desiredNumber = shown + value;
}

void TextEffects::ShowText(std::string textString) {
  StopAllCoroutines();
  if (Text* label = textObj.get()) label->setText("");
  message = std::move(textString);
  // Set before the start because the routine clears it at its end, which an empty text reaches
  // without waiting.
  typing_ = true;
  StartCoroutine(TypeText());
}

Routine TextEffects::TypeText() {
  // One character at a time; a multi-byte character is never shown in halves.
  for (size_t i = 0; i < message.size();) {
    size_t n = std::min(SequenceLength(static_cast<unsigned char>(message[i])), message.size() - i);
    if (Text* label = textObj.get()) label->setText(label->text() + message.substr(i, n));
    i += n;
    co_await NextFrame{};
    co_await WaitForSeconds{wait};
  }
  typing_ = false;
}

void TextEffects::numberCountEffect() {
  // Also holds on a fresh component, where both are 0: without a count or text started, the first
  // Update removes it.
  if (currentNumber == desiredNumber) {
    if (!typing_) Destroy(this);
    return;
  }
  CountStep(currentNumber, initialNumber, desiredNumber, animationTime, Time::deltaTime());
  if (Text* label = textObj.get()) label->setText(WholeNumberText(currentNumber));
}

}  // namespace kl
