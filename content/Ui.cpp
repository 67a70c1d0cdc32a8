#include "content/Ui.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {
namespace {

namespace style = ui::style;

RectTransform* Placed(GameObject* o, const Place& place) {
  auto* rect = o->AddComponent<RectTransform>();
  rect->Pin(place.anchor, place.size, place.offset);
  return rect;
}

}  // namespace

GameObject* Canvas(const std::string& name, int sortOrder, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  auto* canvas = o->AddComponent<kl::Canvas>();
  canvas->sortOrder = sortOrder;
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

GameObject* Panel(GameObject* parent, const std::string& name, Place place) {
  GameObject* o = GameObject::Create(name, parent);
  Placed(o, place);
  return o;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Place place) {
  GameObject* o = GameObject::Create(name, parent);
  Placed(o, place);
  auto* label = o->AddComponent<Text>(text);
  label->setColor(style::kText);
  label->setFontSize(style::kBody);
  return label;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                   std::function<void()> onClick, Place place) {
  GameObject* o = GameObject::Create(name, parent);
  Placed(o, place);
  auto* face = o->AddComponent<Image>(std::string(style::kButton));
  face->setColor(style::kSecondary);
  auto* button = o->AddComponent<Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  Label(o, "Label", label, {{0.5f, 0.5f}, place.size, {}});
  return button;
}

Button* Primary(Button* button) {
  if (auto* face = button->GetComponent<Image>()) face->setColor(style::kPrimary);
  return button;
}

Button* WithIcon(Button* button, std::string_view icon) {
  GameObject* o = button->gameObject();
  auto* rect = o->GetComponent<RectTransform>();
  const Vec2 size = rect ? rect->sizeDelta : Vec2{200, 60};
  const float side = size.y * 0.55f;
  Icon(o, "Icon", icon, {{0, 0.5f}, {side, side}, {size.y * 0.2f + side * 0.5f, 0}});
  if (GameObject* label = o->Find("Label"))
    if (auto* lr = label->GetComponent<RectTransform>()) {
      lr->sizeDelta = {size.x - side - size.y * 0.2f, size.y};
      lr->anchoredPosition = {(side + size.y * 0.2f) * 0.5f, 0};
    }
  return button;
}

Image* Icon(GameObject* parent, const std::string& name, std::string_view icon, Place place, Color color) {
  GameObject* o = Panel(parent, name, place);
  auto* image = o->AddComponent<Image>(std::string(style::kIconPrefix) + std::string(icon));
  image->setColor(color);
  image->setRaycastTarget(false);  // a glyph on a button must not take its presses
  return image;
}

Image* Card(GameObject* panel, Color color) {
  auto* image = panel->AddComponent<Image>(std::string(style::kPanel));
  image->setColor(color);
  return image;
}

void MakeModal(GameObject* panel, std::function<void()> onBack) {
  auto* modal = panel->AddComponent<Modal>();
  modal->scrim = style::kScrim;
  modal->onBack = std::move(onBack);
}

}  // namespace kl::content
