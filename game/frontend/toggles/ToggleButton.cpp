/*
 * Advances ToggleCount first, so the first click shows picture 1, not picture 0.
 */
#include "game/frontend/toggles/ToggleButton.h"

namespace kl {

void ToggleButton::ToggleImage() {
  ToggleCount = NextIndex(ToggleCount, static_cast<int>(toggleImages.size()));
  ShowPicture(*this, toggleImages, ToggleCount);
}

}  // namespace kl
