#pragma once
// Small builders for the interface objects the scenes are made of.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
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
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                   std::function<void()> onClick, Place place = {});

}  // namespace kl::content
