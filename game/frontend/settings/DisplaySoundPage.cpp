/*
 * Keeps the page's labels in step with the stored display, accessibility and sound choices. Each
 * toggle or step reads the current value from PlayerPrefs, stores the new one and calls Refresh,
 * which rewrites the labels from the stored values; the page holds no copy of its own. Volumes go
 * through SoundSetting, which stores and applies them.
 */
#include "game/frontend/settings/DisplaySoundPage.h"

#include <algorithm>
#include <string>

#include "game/frontend/settings/SoundSetting.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Quality.h"
#include "platform/ui/DrawCanvases.h"

namespace kl {

namespace {
constexpr int kStep = 10;  // percent
bool Fullscreen() { return PlayerPrefs::GetInt("Display.Fullscreen", 0) == 1; }
}  // namespace

void DisplaySoundPage::Update() {
  // The label's own text is the record of what was last shown, so this literal must match the one
  // Refresh writes; otherwise Refresh would run every frame while fullscreen is on.
  if (Text* t = fullscreen.get(); t && (t->text() == "Fullscreen: on") != Fullscreen()) Refresh();
}

void DisplaySoundPage::ToggleFullscreen() {
  PlayerPrefs::SetInt("Display.Fullscreen", Fullscreen() ? 0 : 1);
  PlayerPrefs::Save();
  Refresh();
}

int DisplaySoundPage::TextSize() {
  const int v = PlayerPrefs::GetInt("Access.TextSize", 100);
  // A stored 110 reads as 100, so the next press gives 125.
  return v == 125 || v == 150 ? v : 100;
}

void DisplaySoundPage::ApplyTextSize() { ui::SetTextScale(static_cast<float>(TextSize()) / 100.0f); }

void DisplaySoundPage::NextTextSize() {
  PlayerPrefs::SetInt("Access.TextSize", TextSize() == 100 ? 125 : TextSize() == 125 ? 150 : 100);
  PlayerPrefs::Save();
  ApplyTextSize();
  Refresh();
}

bool DisplaySoundPage::ReduceMotion() { return PlayerPrefs::GetInt("Access.ReduceMotion", 0) == 1; }

void DisplaySoundPage::ToggleReduceMotion() {
  PlayerPrefs::SetInt("Access.ReduceMotion", ReduceMotion() ? 0 : 1);
  PlayerPrefs::Save();
  Refresh();
}

int DisplaySoundPage::RenderScale() {
  return std::clamp(PlayerPrefs::GetInt("Display.RenderScale", kMaxRenderScale), kMinRenderScale, kMaxRenderScale);
}

void DisplaySoundPage::StepRenderScale(int steps) {
  // Steps from the clamped value: at 95, one step up makes 105 and is held to 100.
  PlayerPrefs::SetInt("Display.RenderScale",
                      std::clamp(RenderScale() + steps * kStep, kMinRenderScale, kMaxRenderScale));
  PlayerPrefs::Save();
  Refresh();
}

void DisplaySoundPage::StepVolume(AudioDevice::Group group, int steps) {
  // The sum may leave 0..100, as 95 + 10 = 105 does; SetVolume clamps it.
  SoundSetting::SetVolume(group, SoundSetting::Volume(group) + steps * kStep);
  Refresh();
}

void DisplaySoundPage::Refresh() {
  if (Text* t = fullscreen.get()) t->setText(Fullscreen() ? "Fullscreen: on" : "Fullscreen: off");
  if (Text* t = textSize.get()) t->setText("Text size " + std::to_string(TextSize()) + " %");
  if (Text* t = reduceMotion.get()) t->setText(ReduceMotion() ? "Reduce motion: on" : "Reduce motion: off");
  if (Text* t = renderScale.get()) t->setText(std::to_string(RenderScale()) + " %");
  if (Text* t = effects.get()) t->setText(std::to_string(SoundSetting::Volume(AudioDevice::Group::Effects)) + " %");
  if (Text* t = engine.get()) t->setText(std::to_string(SoundSetting::Volume(AudioDevice::Group::Engine)) + " %");
}

}  // namespace kl
