#pragma once
// The simulated ad network on screen: banners in their slots and, above everything,
// a full-screen advert that stays until the player presses its close button (or, for
// a rewarded advert, leaves early with "Skip"). While an advert covers the screen it
// takes every press, so the game under it gets none.
//
// Under a full-screen advert the game stands still, as it does when the window loses
// focus (and as a phone pauses the game's activity under an advert): no engine frame
// runs, so no game time passes and nothing moves; input and the script meet the
// advert alone; sound is paused. When the advert closes the game carries on from the
// frame it stopped at.
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Math.h"
#include "platform/render/OverlayBatch.h"

namespace kl {
class InputState;
class TextRenderer;
}  // namespace kl

namespace kl::app {

struct Session;

class AdOverlay {
 public:
  explicit AdOverlay(ads::SimulatedAdNetwork& network) : network_(network) {}

  // Each frame, before the engine's: moves the network's clock by the frame's real
  // time (so an advert that opens now holds this very frame). If a full-screen advert
  // is up it runs the frame the game stands still in (input to the advert, the
  // script) and returns true: the caller skips the engine's frame.
  bool HoldsGame(Session& session, double seconds);

  void SetScreenSize(float width, float height);
  bool Showing() const { return network_.CurrentOverlay().has_value(); }

  // A press at `position` (screen pixels); true when an advert took it.
  bool Press(Vec2 position);
  // This frame's mouse and touch presses; true while an advert covers the screen.
  bool Process(const InputState& input);

  // Banners, then the full-screen advert; `text` may be null (no labels).
  void Draw(OverlayBatch& batch, TextRenderer* text) const;

  OverlayRect CloseButton() const;
  OverlayRect SkipButton() const;  // rewarded adverts only
  OverlayRect BannerRect(const ads::SimulatedAdNetwork::Banner& banner) const;

 private:
  float Scale() const { return height_ / 720.0f; }

  ads::SimulatedAdNetwork& network_;
  float width_ = 1280, height_ = 720;
  bool pausedSound_ = false;  // the sound was paused for an advert
};

}  // namespace kl::app
