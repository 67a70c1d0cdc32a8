/*
 * Places a shape: `size` scales it before `center` moves it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Transform.h"

namespace kl {

Mat4 MeshRenderer::WorldMatrix() const {
  return transform().localToWorldMatrix() * Mat4::TRS(center, Quat::Identity(), size);
}

}  // namespace kl
