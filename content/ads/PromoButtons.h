#pragma once
// Promo buttons for other apps of the studio, placed on the screens that carry them.
#include "content/Ui.h"

namespace kl::content {

// A row of `count` promo buttons (apps 0..count-1 of the local catalogue) centred at
// `anchor` in `parent`, each a square picture; the promo singleton is made with them so
// its download has started by the time they ask for their apps.
void BuildPromoButtons(GameObject* parent, int count, Vec2 anchor, float size = 110);

}  // namespace kl::content
