#pragma once
// A push button. Scenes wire onClick to the screen's handlers.
#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace kl {

class Button : public Selectable {
 public:
  Event<> onClick;

  // A full click as if pressed and released on it; fires onClick only when the
  // button is interactable (see Selectable). Returns whether it fired.
  bool Click();
  // The text of the first Text on the button or below it (inactive ones too), or
  // empty: what automation and menus call the button by.
  std::string Label() const;

  void OnPointerClick(PointerEventData& event) override;
  void OnSubmit() override { Click(); }
};

}  // namespace kl
