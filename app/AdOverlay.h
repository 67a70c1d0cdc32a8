#pragma once
// The simulated ad network on screen: banners in their slots and, above everything,
// a full-screen advert that stays until the player presses its close button (or, for
// a rewarded advert, leaves early with "Skip"). While an advert covers the screen it
// takes every press, so the game under it gets none.
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Math.h"
#include "platform/render/OverlayBatch.h"

namespace kl {
class InputState;
class TextRenderer;
}  // namespace kl

namespace kl::app {

class AdOverlay {
 public:
  explicit AdOverlay(ads::SimulatedAdNetwork& network) : network_(network) {}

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
};

}  // namespace kl::app
