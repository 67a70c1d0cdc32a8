#pragma once
// Base of every collider. A solid collider under a Rigidbody becomes one child of that
// body's compound shape; a trigger, or a collider with no Rigidbody above it, gets a
// Bullet object of its own (static, or following its rigidbody). A collider is in the
// world exactly while it is active and enabled.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsLink.h"

class btCollisionShape;
class btRigidBody;

namespace kl {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape from the object's origin, in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 center);
  // A solid part that code moves on its body while the game runs (a forklift's fork):
  // before every physics step its place in the body's shape follows its transform, so
  // it pushes and carries what it meets. Other parts keep the place they had when the
  // shape was built. Its size is still fixed when the shape is built.
  bool movesOnBody() const { return movesOnBody_; }
  void setMovesOnBody(bool moves) { movesOnBody_ = moves; }

  // The rigidbody this collider moves with: the nearest one in its parents (or on its
  // own object), or nullptr for static geometry.
  Rigidbody* attachedRigidbody() const;
  // Stable across runs: colliders are numbered in creation order.
  uint64_t id() const { return id_; }
  bool inWorld() const { return world_ != nullptr; }
  const std::string& tag() const { return gameObject()->tag(); }
  bool CompareTag(std::string_view t) const { return gameObject()->CompareTag(t); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The Bullet shape for this collider at `scale` (the object's world scale). Inside a
  // dynamic compound only convex shapes work, so `inCompound` asks for one.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, bool inCompound) = 0;
  // Colliders that bring their own Bullet object (the on-foot character) override
  // these; the world then leaves binding and posing to them.
  virtual bool HasOwnBulletObject() const { return false; }
  virtual void AddToWorld(PhysicsWorld& /*world*/) {}
  virtual void RemoveFromWorld(PhysicsWorld& /*world*/) {}
  virtual void BeforeStep(float /*dt*/) {}
  virtual void AfterStep() {}
  // Subclasses call this when a value that shapes the collider changes.
  void ShapeChanged();
  PhysicsLink& link() { return link_; }
  PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class ContactReporter;

  void BuildOwnObject(PhysicsWorld& world, Rigidbody* follow);
  void DropOwnObject();
  void PoseOwnObject(bool force);
  bool IsStaticSide() const { return !body_ && !HasOwnBulletObject(); }

  bool isTrigger_ = false;
  bool movesOnBody_ = false;
  Vec3 center_{};
  uint64_t id_ = 0;

  // Kept by the world.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;  // bound body: compound part, or followed by a trigger
  bool isPart_ = false;
  bool shapeDirty_ = true;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> object_;  // own object: static geometry or trigger
  Vec3 posedPosition_{};
  Quat posedRotation_{};
  PhysicsLink link_;
};

}  // namespace kl
