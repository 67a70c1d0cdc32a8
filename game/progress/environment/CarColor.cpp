#include "game/progress/environment/CarColor.h"

#include "platform/engine/GameObject.h"

namespace kl {

void CarColor::Awake() { carRenderer = gameObject()->GetComponent<MeshRenderer>(); }

void CarColor::Update() {
  MeshRenderer* r = carRenderer.get();
  if (!r) return;
  // The renderer's own colour is its copy: a shared material would paint everyone.
  r->material = MaterialId{};
  r->color = {carColor.r, carColor.g, carColor.b, carColor.a};
}

}  // namespace kl
