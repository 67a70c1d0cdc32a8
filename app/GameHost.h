#pragma once
// The running game as the automation script sees it: buttons to click, keys and axes
// to feed, texts and the hierarchy to read.
#include <functional>

#include "app/Script.h"

namespace kl::ui {
class EventSystem;
}

namespace kl::app {

class AdOverlay;

class GameHost : public ScriptHost {
 public:
  // Writes a PNG of what the window shows; returns the reason it cannot, or "".
  using Screenshotter = std::function<std::string(const std::string& file)>;

  // Presses are the first finger on the screen, as the window's touch events become
  // (see InputSdl); `events` and `ads` tell where one lands.
  GameHost(Engine& engine, ui::EventSystem& events, AdOverlay& ads)
      : engine_(engine), events_(events), ads_(ads) {}
  // Windowed only; without one, screenshots are not available.
  void SetScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }
  // The screen the interface is laid out on; headless, 1280x720.
  void SetScreenSize(float width, float height);

  std::string Locate(const std::string& target, float& x, float& y) override;
  void Finger(FingerStep step, float x, float y) override;
  std::string Key(const std::string& name, bool down) override;
  std::string Axis(const std::string& name, float value) override;
  std::string Screenshot(const std::string& file) override;
  std::string Tree() override;
  std::string TextAt(const std::string& path, std::string& error) override;

 private:
  Engine& engine_;
  ui::EventSystem& events_;
  AdOverlay& ads_;
  Screenshotter screenshotter_;
  float screenW_ = 1280, screenH_ = 720;
};

}  // namespace kl::app
