#pragma once
// A body moved by the physics world. Its pose and its object's transform are kept in
// step both ways: each physics step writes the body's pose into the transform, and a
// transform moved by code (a vehicle placed on its start point) teleports the body.
// Solid colliders on this object and its children form the body's compound shape.
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsLink.h"

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace kl {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  // A kinematic body is moved only by code (MovePosition, its transform): no gravity,
  // no forces, and contacts never push it.
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // false: the body passes through every static collider, the ground included, and
  // meets only other bodies. For a body that code holds up, such as traffic cruising on
  // its lane: contacts with the road's triangles are most of a moving body's step.
  bool collidesWithStatic() const { return collidesWithStatic_; }
  void setCollidesWithStatic(bool collides);
  // Per world axis, 1 lets the body move along (turn about) it and 0 holds it: a gate
  // that only slides up and down is (0, 1, 0) and (0, 0, 0).
  void setMotionFactors(Vec3 linear, Vec3 angular);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world space
  void setAngularVelocity(Vec3 w);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint);

  // Kinematic bodies glide to these during the next step, pushing what is in the way;
  // a dynamic body is placed there.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  Vec3 position() const;
  Quat rotation() const;
  // For controllers built on Bullet (the vehicle); the body exists from construction.
  btRigidBody* bulletBody() const { return body_.get(); }
  const std::vector<Collider*>& colliders() const { return parts_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ContactReporter;

  void RebuildShape(PhysicsWorld& world, std::vector<Collider*> parts);
  void ApplyMassProps();
  void AddToBullet(PhysicsWorld& world);
  void RemoveFromBullet();
  void PushPose();  // before a step: teleports and kinematic targets
  void FollowMovingParts();  // before a step: moved parts' places in the shape
  // Where a part sits in the body's shape: its collider's centre and rotation in the
  // body's frame.
  void PartPlace(const Collider& c, Vec3& local, Quat& rot) const;
  void PullPose();  // after a step: the body's pose into the transform
  void Teleport(Vec3 p, Quat q);

  float mass_ = 1;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool collidesWithStatic_ = true;
  float drag_ = 0;
  float angularDrag_ = 0.05f;

  bool hasTargetPosition_ = false, hasTargetRotation_ = false;
  Vec3 targetPosition_{};
  Quat targetRotation_{};
  Vec3 syncedPosition_{};
  Quat syncedRotation_{};
  Vec3 preStepVelocity_{};

  PhysicsWorld* world_ = nullptr;
  bool inBullet_ = false;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> placeholder_;  // while no solid collider is attached
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> parts_;
  struct MovingPart {
    int index;  // child of the compound
    Vec3 local;
    Quat rot;
  };
  std::vector<MovingPart> movingParts_;
  PhysicsLink link_;
};

}  // namespace kl
