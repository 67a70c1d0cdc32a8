#pragma once
#include "content/garage/MenuPanels.h"

namespace kl::content {

// The garage panel, inactive under panels.canvas: the economy and the catalogue on
// it, the vehicles of the line-up, the detail panel, the buy, upgrade and
// gold-store buttons and their pop-ups. Sets garage, economy and vehicleSelection.
GameObject* BuildGarage(MenuPanels& panels);

}  // namespace kl::content
