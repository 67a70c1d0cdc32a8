/*
 * Wraps the chosen picture in a one-element list, so ShowPicture at index 0 can draw it with its
 * usual checks.
 */
#include "game/frontend/toggles/OnOffButton.h"

#include "game/frontend/toggles/ObjectArray.h"

namespace kl {

void OnOffButton::On() {
  state = true;
  ShowPicture(*this, {OnImage}, 0);
}

void OnOffButton::Off() {
  state = false;
  ShowPicture(*this, {OffImage}, 0);
}

}  // namespace kl
