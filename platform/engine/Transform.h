#pragma once
// Position, rotation and scale of one scene object relative to its parent. World values
// are derived from the parent chain and kept until a local value here or above changes
// (or the object moves to another parent): physics reads every collider's world pose
// each step, and walking the chain each time was a large share of the headless frame.
// The kept values are computed exactly as the walk would, so results do not change.
#include "platform/engine/Math.h"

namespace kl {

class GameObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    Invalidate();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    Invalidate();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    Invalidate();
  }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::Euler(degrees);
    Invalidate();
  }

  Vec3 position() const {
    if (dirty_) Refresh();
    return worldPosition_;
  }
  void setPosition(Vec3 world);
  Quat rotation() const {
    if (dirty_) Refresh();
    return worldRotation_;
  }
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::Euler(degrees)); }
  Vec3 lossyScale() const {
    if (dirty_) Refresh();
    return worldScale_;
  }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::Up());
  void LookAt(const Transform& target, Vec3 worldUp = Vec3::Up()) { LookAt(target.position(), worldUp); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
  Mat4 localToWorldMatrix() const;

  // The kept world values of this object and everything below it are stale. Called by
  // every local setter and when the object is moved to another parent.
  void Invalidate();

 private:
  void Refresh() const;

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::One();
  // Stale here means stale in every descendant too, so Invalidate stops at a stale one.
  mutable bool dirty_ = true;
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_ = Vec3::One();
};

}  // namespace kl
