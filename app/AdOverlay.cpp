/*
 * Steps and draws the simulated adverts over the game. HoldsGame runs once a frame: it moves the
 * network's clock first, then either lets the engine go on or takes over the frame, pausing the
 * sound, passing input to the advert and stepping the script. Presses go through Process to Press,
 * which tests them against the same button rectangles that Draw paints, so picture and hit area
 * agree. Those rectangles are worked out afresh from the screen size on each call, scaled against
 * a height of 720.
 */
#include "app/AdOverlay.h"

#include <cmath>
#include <string>

#include "app/Script.h"
#include "app/Session.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/input/InputState.h"
#include "platform/render/TextRenderer.h"

namespace kl::app {
namespace {

// The left and top edges count as inside, the right and bottom ones do not, so a point on the line
// between two touching rectangles belongs to only one of them.
bool Inside(const OverlayRect& r, Vec2 p) {
  return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

void CenteredText(OverlayBatch& batch, TextRenderer* text, const std::string& line, OverlayRect in,
                  int pixels, Vec4 color) {
  if (!text) return;
  const Vec2 size = text->Measure(line, pixels);
  batch.AddText(line, {std::round(in.x + (in.width - size.x) / 2), std::round(in.y + (in.height - size.y) / 2)},
                pixels, color);
}

}  // namespace

void AdOverlay::SetScreenSize(float width, float height) {
  width_ = width;
  height_ = height;
}

// At 1280x720 the scale is 1, so the button is 56 wide with a margin of 16 and spans x 1208 to
// 1264 and y 16 to 72.
OverlayRect AdOverlay::CloseButton() const {
  const float side = std::round(56 * Scale());
  const float margin = std::round(16 * Scale());
  return {width_ - side - margin, margin, side, side};
}

OverlayRect AdOverlay::SkipButton() const {
  const float w = std::round(200 * Scale()), h = std::round(60 * Scale());
  return {(width_ - w) / 2, height_ - h - std::round(40 * Scale()), w, h};
}

OverlayRect AdOverlay::BannerRect(const ads::SimulatedAdNetwork::Banner& banner) const {
  using ads::AdPosition;
  const float s = Scale();
  // Sizes scale with the screen's height: a 320x50 banner on a screen 1080 high becomes 480x75. A
  // full-width banner takes the screen's width unscaled.
  const float w = banner.size.fullWidth ? width_ : static_cast<float>(banner.size.width) * s;
  const float h = static_cast<float>(banner.size.height) * s;
  // Starts centred on both axes; each case then moves only the axes its slot pins to an edge, so
  // Top and Bottom stay centred across.
  float x = (width_ - w) / 2, y = (height_ - h) / 2;
  switch (banner.position) {
    case AdPosition::Top: y = 0; break;
    case AdPosition::Bottom: y = height_ - h; break;
    case AdPosition::TopLeft: x = 0; y = 0; break;
    case AdPosition::TopRight: x = width_ - w; y = 0; break;
    case AdPosition::BottomLeft: x = 0; y = height_ - h; break;
    case AdPosition::BottomRight: x = width_ - w; y = height_ - h; break;
    case AdPosition::Center: break;
  }
  return {std::round(x), std::round(y), std::round(w), std::round(h)};
}

bool AdOverlay::HoldsGame(Session& session, double seconds) {
  network_.Advance(seconds);
  AudioDevice& sound = SoundSource::Device();
  if (!Showing()) {
    // Only a pause made here is undone; sound that was already paused when the advert opened stays
    // as it was.
    if (pausedSound_) sound.ResumeAll();
    pausedSound_ = false;
    return false;
  }
  // Asked every frame: regaining window focus under an advert resumes the sound.
  if (!sound.allPaused()) {
    sound.PauseAll();
    pausedSound_ = true;
  }
  InputState& input = InputState::Main();
  input.BeginFrame(static_cast<float>(seconds));
  Process(input);
  // Comes after Process, so a finger the script puts down now is not among the presses just
  // handled.
  if (session.scripted) session.runner.BeginFrame();
  return true;
}

bool AdOverlay::Press(Vec2 position) {
  auto overlay = network_.CurrentOverlay();
  if (!overlay) return false;
  // Close is tested first. A press that hits neither button still returns true, which keeps it
  // from the game.
  if (Inside(CloseButton(), position)) network_.CloseOverlay();
  else if (overlay->rewarded && Inside(SkipButton(), position)) network_.SkipOverlay();
  return true;
}

bool AdOverlay::Process(const InputState& input) {
  if (!Showing()) return false;
  if (input.MouseButtonDown(0)) Press(input.mousePosition());
  // One taken touch ends the loop, so two fingers landing together do not both press.
  for (const Touch& touch : input.touches())
    if (touch.phase == TouchPhase::Began && Press(touch.position)) break;
  return true;
}

void AdOverlay::Draw(OverlayBatch& batch, TextRenderer* text) const {
  const int small = static_cast<int>(std::lround(18 * Scale()));
  for (const auto& banner : network_.VisibleBanners()) {
    const OverlayRect r = BannerRect(banner);
    batch.AddRect(r, {0.95f, 0.95f, 0.9f, 1});
    batch.AddRect({r.x + 2, r.y + 2, r.width - 4, r.height - 4}, {0.2f, 0.45f, 0.8f, 1});
    CenteredText(batch, text, "Ad  " + banner.network, r, small, {1, 1, 1, 1});
  }
  auto overlay = network_.CurrentOverlay();
  if (!overlay) return;
  // Opaque and added after the banners, so it hides them.
  batch.AddRect({0, 0, width_, height_}, {0.06f, 0.07f, 0.1f, 1});
  // On a screen 720 high this band runs from y 216 to 432; the title gets the upper 108 pixels and
  // the advert's details the lower 108.
  const OverlayRect middle{0, height_ * 0.3f, width_, height_ * 0.3f};
  CenteredText(batch, text, "Advertisement", {middle.x, middle.y, middle.width, middle.height / 2},
               static_cast<int>(std::lround(48 * Scale())), {1, 1, 1, 1});
  CenteredText(batch, text, overlay->network + "  " + overlay->format + "  " + overlay->id,
               {middle.x, middle.y + middle.height / 2, middle.width, middle.height / 2}, small,
               {0.7f, 0.75f, 0.8f, 1});
  const OverlayRect close = CloseButton();
  batch.AddRect(close, {0.85f, 0.85f, 0.85f, 1});
  CenteredText(batch, text, "X", close, static_cast<int>(std::lround(32 * Scale())), {0.1f, 0.1f, 0.1f, 1});
  if (overlay->rewarded) {
    const OverlayRect skip = SkipButton();
    batch.AddRect(skip, {0.3f, 0.3f, 0.35f, 1});
    CenteredText(batch, text, "Skip", skip, static_cast<int>(std::lround(26 * Scale())), {1, 1, 1, 1});
  }
}

}  // namespace kl::app
