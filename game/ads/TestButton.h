#pragma once
// How the ad test scenes wire their buttons: the handler is added to the button's
// clicks when the button is set, and does nothing once its component has gone.
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace kl {

template <class C>
void WireTestButton(C* owner, const Ref<Button>& button, void (C::*handler)()) {
  Button* b = button.get();
  if (!b) return;
  b->onClick.AddListener([self = Ref<C>(owner), handler] {
    if (C* c = self.get()) (c->*handler)();
  });
}

}  // namespace kl
