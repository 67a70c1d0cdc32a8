/*
 * Fills an empty name field from the stored name, then mirrors its text with a caret every frame.
 */
#include "game/frontend/widgets/NameFieldLook.h"

#include "game/keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void NameFieldLook::OnEnable() {
  if (InputField* f = field.get(); f && f->text().empty()) f->SetTextWithoutNotify(PlayerPrefs::GetString(keys::PlayerName));
  blink_ = 0;
}

void NameFieldLook::Update() {
  InputField* f = field.get();
  Text* t = shown.get();
  if (!f || !t) return;
  blink_ += Time::unscaledDeltaTime();
  // Half a second on, half off: 0.3 s gives 0 and shows the bar, 0.7 s gives 1 and shows a space.
  const bool caret = f->isFocused() && static_cast<int>(blink_ * 2) % 2 == 0;
  t->setText(f->text() + (caret ? "|" : f->isFocused() ? " " : ""));
}

}  // namespace kl
