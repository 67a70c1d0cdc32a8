#pragma once
// Steps both level selection designs share over their list of level buttons.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

// Unlocks the first maxLevelNo buttons by position (all of them when the list is
// shorter), whatever their level numbers.
void UnlockLevelButtons(const std::vector<Ref<GameObject>>& list, int maxLevelNo);
// Every button back to its resting scale (1, 1, 0): a pressed button may have grown.
void SetLevelButtonsDefault(const std::vector<Ref<GameObject>>& list);

}  // namespace kl
