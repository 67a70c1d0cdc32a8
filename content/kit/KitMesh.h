#pragma once
// Shows a kit model on an object: a PartsMesh with one part per material the model
// uses. For objects that move or vanish (goal markers, flames); still scenery goes
// through the level's merged scenery instead.
#include <memory>

#include "content/kit/Model.h"
#include "platform/render/PartsMesh.h"

namespace kl::content::kit {

struct KitMesh {
  // Only the palette part casts a shadow, and only when `castsShadow`.
  static PartsMesh* Add(GameObject* o, std::shared_ptr<const Model> model, bool castsShadow = true);
};

}  // namespace kl::content::kit
