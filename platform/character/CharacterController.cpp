/*
 * Walks a capsule ghost through Bullet's world and copies the result back to the scene object.
 * BeforeStep turns the axes into a displacement, Bullet's controller moves the ghost as a world
 * action, and AfterStep writes the ghost's place to the transform. Both sides compare against
 * syncedPosition_: a transform that no longer matches it was moved by other code, and the ghost is
 * warped to follow.
 */
#include "platform/character/CharacterController.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace kl {

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() {
  // The world must hear of it while this is still a CharacterController.
  if (PhysicsWorld* w = world()) w->Remove(this);
}

void CharacterController::Awake() {
  if (!cameraTarget_) {
    GameObject* target = GameObject::Create("Camera Target", gameObject());
    target->transform().setLocalPosition({0, cameraTargetHeight, 0});
    cameraTarget_ = target;
  }
}

void CharacterController::OnEnable() {
  if (gameObject()->CompareTag("Untagged")) gameObject()->setTag("Player");
  Collider::OnEnable();
}

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(Vec3 /*scale*/, bool /*inCompound*/) {
  // Bullet's capsule height leaves out the two round caps: 1.8 high with radius 0.35 gives a 1.1
  // cylinder. The floor keeps it positive when the height is no more than the diameter.
  float cylinder = std::max(height - 2 * radius, 0.01f);
  // Bullet's character controller turns its ghost from a z-up frame to the up axis it
  // is given, so the capsule is built along z to stand upright.
  return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
}

Vec3 CharacterController::GhostCenter() const {
  return gameObject()->transform().position() + Vec3{0, height * 0.5f, 0};
}

void CharacterController::AddToWorld(PhysicsWorld& world) {
  capsule_ = MakeShape({1, 1, 1}, false);
  ghost_ = std::make_unique<btPairCachingGhostObject>();
  ghost_->setCollisionShape(capsule_.get());
  ghost_->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
  ghost_->setActivationState(DISABLE_DEACTIVATION);
  ghost_->setUserPointer(&link());
  ghost_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(GhostCenter())));
  // The mask leaves out CharacterFilter, so two of these characters do not collide with each
  // other.
  world.bullet().addCollisionObject(ghost_.get(), btBroadphaseProxy::CharacterFilter,
                                    btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
  mover_ = std::make_unique<btKinematicCharacterController>(
      ghost_.get(), static_cast<btConvexShape*>(capsule_.get()), stepHeight, btVector3(0, 1, 0));
  mover_->setGravity(world.bullet().getGravity());
  world.AddAction(mover_.get());
  // Matching the transform from the start keeps the first BeforeStep from warping.
  syncedPosition_ = gameObject()->transform().position();
}

void CharacterController::RemoveFromWorld(PhysicsWorld& world) {
  // The mover points at the ghost and the ghost at the capsule, so they are unhooked first and
  // then freed in that order.
  if (mover_) world.RemoveAction(mover_.get());
  if (ghost_) world.bullet().removeCollisionObject(ghost_.get());
  mover_.reset();
  ghost_.reset();
  groundSpeed_ = 0;
  capsule_.reset();
}

bool CharacterController::onGround() const { return mover_ && mover_->onGround(); }

void CharacterController::BeforeStep(float dt) {
  if (!mover_) return;
  // Placed by code (a hand-over point): jump there.
  if (gameObject()->transform().position() != syncedPosition_) mover_->warp(ToBt(GhostCenter()));
  // Taken after any warp, so a jump made by code does not count towards groundSpeed_.
  stepFrom_ = gameObject()->transform().position();
  stepSeconds_ = dt;

  float forward = axes_ ? std::clamp(axes_("Vertical"), -1.0f, 1.0f) : 0;
  float side = axes_ ? std::clamp(axes_("Horizontal"), -1.0f, 1.0f) : 0;
  Vec3 ahead = Vec3::Forward();
  if (GameObject* v = view.get()) {
    ahead = v->transform().forward();
    ahead.y = 0;
    // A view looking straight up or down has no flat heading to normalise, so +z stands in.
    ahead = Length(ahead) > 1e-4f ? Normalize(ahead) : Vec3::Forward();
  }
  Vec3 right = Cross(Vec3::Up(), ahead);
  Vec3 move = ahead * forward + right * side;
  // Both axes at full give a length of 1.41, cut to 1 so diagonals are no faster; a half-pushed
  // axis still walks slower.
  if (Length(move) > 1) move = Normalize(move);
  // Bullet takes the distance for one step, not a velocity: 3 m/s over 0.02 s is 0.06 m.
  mover_->setWalkDirection(ToBt(move * (walkSpeed * dt)));
  // Face where it walks.
  if (Length(move) > 1e-3f) gameObject()->transform().setRotation(Quat::LookRotation(move));
}

void CharacterController::AfterStep() {
  if (!ghost_) return;
  Vec3 center = FromBt(ghost_->getWorldTransform().getOrigin());
  Transform& t = gameObject()->transform();
  t.setPosition(center - Vec3{0, height * 0.5f, 0});
  syncedPosition_ = t.position();
  // Speed comes from the distance really covered, so a character held by a wall reads near 0, and
  // falling adds nothing.
  Vec3 moved = syncedPosition_ - stepFrom_;
  moved.y = 0;
  groundSpeed_ = stepSeconds_ > 0 ? Length(moved) / stepSeconds_ : 0;
}

}  // namespace kl
