#include "content/ads/PromoButtons.h"

#include <string>

#include "game/promo/CrossPromo.h"
#include "game/promo/NewApp.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {

void BuildPromoButtons(GameObject* parent, int count, Vec2 anchor, float size) {
  CrossPromo::Instance();
  // Room between the tiles for the names under them.
  const float gap = size * 0.35f;
  const float width = count * size + (count - 1) * gap;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Promo App " + std::to_string(i + 1);
    Button* button = MakeButton(parent, name, "", {},
                                {anchor, {size, size}, {-width / 2 + size / 2 + i * (size + gap), 0}});
    // Unseen and out of the focus order until an app's picture arrives: an empty
    // square reads as a broken button, and most runs have no promotion ready.
    if (auto* face = button->GetComponent<Image>()) face->setColor({1, 1, 1, 0});
    button->setInteractable(false);
    auto* promo = button->gameObject()->AddComponent<NewApp>();
    promo->adNumber = i;
    promo->button = button;
    // Under the tile: the app's name, empty (unseen) until its picture arrives.
    Text* appName = Label(button->gameObject(), "Name", "", {{0.5f, 1}, {size + gap, 22}, {0, 14}});
    appName->setFontSize(13);
    promo->nameText = appName;
  }
}

}  // namespace kl::content
