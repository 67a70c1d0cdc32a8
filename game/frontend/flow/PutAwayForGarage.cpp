/*
 * Each frame makes the listed objects active exactly when the garage is not showing, switching
 * only those that differ.
 */
#include "game/frontend/flow/PutAwayForGarage.h"

namespace kl {

void PutAwayForGarage::LateUpdate() {
  GameObject* g = garage.get();
  if (!g) return;
  const bool show = !g->activeInHierarchy();
  for (const Ref<GameObject>& ref : hidden)
    if (GameObject* o = ref.get(); o && o->activeSelf() != show) o->SetActive(show);
}

}  // namespace kl
