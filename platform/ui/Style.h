#pragma once
// The interface's one visual design: palette, type scale, spacing, corner radii and
// the sprite names the drawer knows. Builders and the drawer read these, so a screen
// never picks its own colours. Written out in docs/ui-style.md.
#include <string_view>

#include "platform/ui/Color.h"

namespace kl::ui::style {

// Palette: a deep blue night with a warm orange accent and a clear traffic-light set.
inline constexpr Color kInk{0.07f, 0.09f, 0.14f, 1};         // screens behind dialogs
inline constexpr Color kSurface{0.13f, 0.17f, 0.25f, 1};     // panels and cards
inline constexpr Color kSurfaceHigh{0.2f, 0.26f, 0.37f, 1};  // fields, tracks, rows
inline constexpr Color kPrimary{0.98f, 0.55f, 0.13f, 1};     // the main action, focus
inline constexpr Color kSecondary{0.24f, 0.42f, 0.7f, 1};    // every other button
inline constexpr Color kText{0.96f, 0.97f, 1.0f, 1};
inline constexpr Color kTextDim{0.66f, 0.72f, 0.82f, 1};
inline constexpr Color kGood{0.3f, 0.82f, 0.42f, 1};   // health, owned, on
inline constexpr Color kWarn{1.0f, 0.78f, 0.2f, 1};    // coins, stars, gold
inline constexpr Color kBad{0.92f, 0.3f, 0.28f, 1};    // failure, low health, locked
inline constexpr Color kCash{0.45f, 0.85f, 0.5f, 1};
inline constexpr Color kScrim{0.02f, 0.03f, 0.06f, 0.72f};   // behind a modal dialog
inline constexpr Color kHudBack{0.05f, 0.07f, 0.12f, 0.62f};  // HUD chips over the road

// Type scale, reference pixels (1280 x 720).
inline constexpr int kTitle = 48;
inline constexpr int kHeading = 34;
inline constexpr int kBody = 24;
inline constexpr int kCaption = 18;

// Spacing steps and radii, reference pixels.
inline constexpr float kGap = 8;
inline constexpr float kGap2 = 16;
inline constexpr float kGap3 = 24;
inline constexpr float kRadiusPanel = 18;
inline constexpr float kRadiusButton = 12;

// Panel transitions, seconds (within the 150-250 ms the design allows).
inline constexpr float kTransition = 0.18f;

// Sprite names the drawer paints (anything else is a plain quad in its colour).
inline constexpr std::string_view kPanel = "ui/panel";    // rounded, soft shadow
inline constexpr std::string_view kButton = "ui/button";  // rounded, small shadow
inline constexpr std::string_view kRound = "ui/round";    // rounded, no shadow
inline constexpr std::string_view kPill = "ui/pill";      // fully rounded ends
inline constexpr std::string_view kCircle = "ui/circle";
inline constexpr std::string_view kIconPrefix = "icon/";  // "icon/coin": a glyph of the atlas

}  // namespace kl::ui::style
