#pragma once
// The on-foot character: a capsule on Bullet's kinematic character controller that walks
// from the axes "Vertical" (forward) and "Horizontal" (sideways), falls under gravity,
// climbs small steps and is stopped by solid colliders. It is a collider itself, tagged
// "Player", so trigger volumes see it. Its "Camera Target" child is what the character
// camera follows. The object's origin is at the character's feet.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

class btKinematicCharacterController;
class btPairCachingGhostObject;

namespace kl {

class CharacterController : public Collider {
 public:
  CharacterController();
  ~CharacterController() override;

  float radius = 0.35f;
  float height = 1.8f;  // feet to head
  float stepHeight = 0.35f;
  float walkSpeed = 3;  // metres per second at full axis
  float cameraTargetHeight = 1.6f;
  // Walking is relative to this object's flattened forward (the character camera);
  // unset, "Vertical" walks along +z.
  Ref<GameObject> view;

  void setAxisReader(std::function<float(std::string_view axis)> reader) { axes_ = std::move(reader); }
  GameObject* cameraTarget() const { return cameraTarget_.get(); }
  bool onGround() const;
  // How fast it walked over the ground in the last step, metres per second (a jump to a
  // place set by code is no walk).
  float groundSpeed() const { return groundSpeed_; }

  void Awake() override;
  void OnEnable() override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, bool inCompound) override;
  bool HasOwnBulletObject() const override { return true; }
  void AddToWorld(PhysicsWorld& world) override;
  void RemoveFromWorld(PhysicsWorld& world) override;
  void BeforeStep(float dt) override;
  void AfterStep() override;

 private:
  Vec3 GhostCenter() const;

  std::function<float(std::string_view)> axes_;
  Ref<GameObject> cameraTarget_;
  std::unique_ptr<btCollisionShape> capsule_;
  std::unique_ptr<btPairCachingGhostObject> ghost_;
  std::unique_ptr<btKinematicCharacterController> mover_;
  Vec3 syncedPosition_{};
  Vec3 stepFrom_{};
  float stepSeconds_ = 0;
  float groundSpeed_ = 0;
};

}  // namespace kl
