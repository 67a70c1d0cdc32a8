#pragma once
// Small builders for the interface objects the scenes are made of, in the one look of
// platform/ui/Style.h (see docs/ui-style.md).
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Style.h"
#include "platform/ui/Text.h"

namespace kl::content {

// Placement inside the parent: anchors in 0..1 (x right, y down), size in pixels
// of the reference 1280x720 screen, offset of the centre from the anchor point.
struct Place {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 size{200, 60};
  Vec2 offset{};
};

GameObject* Canvas(const std::string& name, int sortOrder = 0, GameObject* parent = nullptr);
GameObject* Panel(GameObject* parent, const std::string& name, Place place = {{0.5f, 0.5f}, {1280, 720}, {}});
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Place place = {});
// A button face in the secondary colour (the main action of a screen: Primary()).
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                   std::function<void()> onClick, Place place = {});
// A button that shows only a glyph (arrows, pause); `name` is still its object's name.
Button* IconButton(GameObject* parent, const std::string& name, std::string_view icon, std::function<void()> onClick,
                   Place place);
// Turns a button into the screen's main action: the accent colour.
Button* Primary(Button* button);
// Puts a glyph at the left of a button's face, its label moved over to make room.
Button* WithIcon(Button* button, std::string_view icon);
// A glyph of the icon atlas ("coin", "health", ...), tinted.
Image* Icon(GameObject* parent, const std::string& name, std::string_view icon, Place place,
            Color color = ui::style::kText);
// Makes every image of the subtree take no presses: pictures that only inform (a
// map, a dial) let touches through to what lies beneath.
void PicturesOnly(GameObject* root);
// A rounded surface with a soft shadow: the body of every panel and card.
Image* Card(GameObject* panel, Color color = ui::style::kSurface);
// Makes a panel a modal dialog: the screen behind is dimmed and takes no presses, and
// the back key runs `onBack` (typically the panel's close).
void MakeModal(GameObject* panel, std::function<void()> onBack);
// Writes "Level N" (the stored level) into the label each time it comes on: loading
// covers name the level being loaded.
void ShowsLevelName(Text* label);
// A whole screen fades in when it comes on (the panels of the menu switching).
void FadesIn(GameObject* screen);
// The back key (Escape, gamepad B) on a screen runs `onBack` while the screen is
// active; an open modal dialog takes the key first.
void OnBackKey(GameObject* screen, std::function<void()> onBack);
// The menus' ground: a deep blue screen with soft lights and a road along the bottom.
GameObject* MenuBackdrop(GameObject* canvas);
// The game's logo: the name over a stretch of road with a car on it.
GameObject* Logo(GameObject* parent, Place place);

}  // namespace kl::content
