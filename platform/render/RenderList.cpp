/*
 * Builds the camera's view and projection matrices, which the renderer multiplies as projection
 * times view each frame.
 */
#include "platform/render/RenderList.h"

namespace kl {

Mat4 Camera::View() const {
  Vec3 forward = rotation * Vec3::Forward();
  return Mat4::LookAt(position, position + forward, rotation * Vec3::Up());
}

Mat4 Camera::Projection(float aspect) const {
  return Mat4::Perspective(fovY, aspect, nearPlane, farPlane);
}

}  // namespace kl
