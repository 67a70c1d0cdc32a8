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

  // Touches go to the advert on screen, if any, else to `events`.
  GameHost(Engine& engine, ui::EventSystem& events, AdOverlay& ads)
      : engine_(engine), events_(events), ads_(ads) {}
  // Windowed only; without one, screenshots are not available.
  void SetScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }

  std::string Click(const std::string& target) override;
  std::string Key(const std::string& name, bool down) override;
  std::string Axis(const std::string& name, float value) override;
  std::string Touch(float x, float y, float x2, float y2, bool drag) override;
  std::string Screenshot(const std::string& file) override;
  std::string Tree() override;
  std::string TextAt(const std::string& path, std::string& error) override;

 private:
  Engine& engine_;
  ui::EventSystem& events_;
  AdOverlay& ads_;
  Screenshotter screenshotter_;
};

}  // namespace kl::app
