#include "game/frontend/settings/DisplaySoundPage.h"

#include <string>

#include "game/frontend/settings/SoundSetting.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

namespace {
constexpr int kStep = 10;  // percent
bool Fullscreen() { return PlayerPrefs::GetInt("Display.Fullscreen", 0) == 1; }
}  // namespace

void DisplaySoundPage::Update() {
  if (Text* t = fullscreen.get(); t && (t->text() == "Fullscreen: on") != Fullscreen()) Refresh();
}

void DisplaySoundPage::ToggleFullscreen() {
  PlayerPrefs::SetInt("Display.Fullscreen", Fullscreen() ? 0 : 1);
  PlayerPrefs::Save();
  Refresh();
}

bool DisplaySoundPage::ReduceMotion() { return PlayerPrefs::GetInt("Access.ReduceMotion", 0) == 1; }

void DisplaySoundPage::ToggleReduceMotion() {
  PlayerPrefs::SetInt("Access.ReduceMotion", ReduceMotion() ? 0 : 1);
  PlayerPrefs::Save();
  Refresh();
}

void DisplaySoundPage::StepVolume(AudioDevice::Group group, int steps) {
  SoundSetting::SetVolume(group, SoundSetting::Volume(group) + steps * kStep);
  Refresh();
}

void DisplaySoundPage::Refresh() {
  if (Text* t = fullscreen.get()) t->setText(Fullscreen() ? "Fullscreen: on" : "Fullscreen: off");
  if (Text* t = reduceMotion.get()) t->setText(ReduceMotion() ? "Reduce motion: on" : "Reduce motion: off");
  if (Text* t = effects.get()) t->setText(std::to_string(SoundSetting::Volume(AudioDevice::Group::Effects)) + " %");
  if (Text* t = engine.get()) t->setText(std::to_string(SoundSetting::Volume(AudioDevice::Group::Engine)) + " %");
}

}  // namespace kl
