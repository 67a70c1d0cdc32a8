/*
 * Keeps local position, rotation and scale as the source and caches the world values derived from
 * them. Setters that take world values convert them to the parent's space, store the local result
 * and call Invalidate, which marks the subtree dirty. Refresh rebuilds the cache from the parent's
 * world values.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace kl {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Invalidate() {
  // Stopping here relies on no child being clean under a dirty parent.
  if (dirty_) return;  // so is everything below
  dirty_ = true;
  for (GameObject* child : owner_.children()) child->transform().Invalidate();
}

void Transform::Refresh() const {
  const Transform* p = parent();
  if (!p) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    // The same arithmetic as walking the chain: the parent's TransformPoint, rotation
    // and scale.
    const Vec3 ps = p->lossyScale();
    worldPosition_ = p->position() + p->rotation() * Scale(ps, localPosition_);
    worldRotation_ = (p->rotation() * localRotation_).Normalized();
    worldScale_ = Scale(ps, localScale_);
  }
  dirty_ = false;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
  Invalidate();
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  // Under a parent yawed 30 degrees, a world yaw of 90 is stored as a local 60. Inverse needs a
  // unit quaternion, so results are normalized to stop rounding from building up.
  localRotation_ = (p ? p->rotation().Inverse() * world : world).Normalized();
  Invalidate();
}

void Transform::Translate(Vec3 delta, Space space) {
  // At a yaw of 90, a Self delta of (0, 0, 1) moves the object along world +X; scale plays no
  // part.
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat r = Quat::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    localRotation_ = (localRotation_ * r).Normalized();
    Invalidate();
  } else {
    setRotation(r * rotation());
  }
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // A point this close gives no usable direction, so the rotation is kept.
  if (Length(dir) < 1e-6f) return;
  setRotation(Quat::LookRotation(dir, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return position() + rotation() * Scale(lossyScale(), local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 s = lossyScale();
  Vec3 v = rotation().Inverse() * (world - position());
  // An axis scaled to zero cannot be undone, so its coordinate comes back as 0 instead of a
  // division by zero.
  auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

Mat4 Transform::localToWorldMatrix() const {
  return Mat4::TRS(position(), rotation(), lossyScale());
}

}  // namespace kl
