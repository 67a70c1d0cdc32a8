#include "content/Ui.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {
namespace {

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
  return o->AddComponent<Text>(text);
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                   std::function<void()> onClick, Place place) {
  GameObject* o = GameObject::Create(name, parent);
  Placed(o, place);
  // A dark face, so the white labels read on it.
  o->AddComponent<Image>()->setColor({0.12f, 0.2f, 0.32f, 0.9f});
  auto* button = o->AddComponent<Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  Label(o, "Label", label, {{0.5f, 0.5f}, place.size, {}});
  return button;
}

}  // namespace kl::content
