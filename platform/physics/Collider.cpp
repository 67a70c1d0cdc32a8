/*
 * Keeps a collider's membership of the physics world and, where it is no part of a compound, the
 * separate Bullet object that stands for it. Setters only mark the shape dirty; the world's next
 * Sync, before a step or a raycast, calls BuildOwnObject, so several changes cost one rebuild.
 * PoseOwnObject then carries transform changes over before each step.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kl {
namespace {
uint64_t g_nextColliderId = 1;
}

Collider::Collider() : id_(g_nextColliderId++) { link_.single = this; }

Collider::~Collider() {
  if (world_) world_->Remove(this);
}

void Collider::setTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::setCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  shapeDirty_ = true;
  if (world_) world_->MarkDirty();
}

// body_ is set by the world's Sync, so between enabling and the next step or raycast the answer
// comes from the parents instead.
Rigidbody* Collider::attachedRigidbody() const {
  if (body_) return body_;
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->Add(this);
  } else {
    LogWarning("Collider on '" + gameObject()->name() + "' enabled with no physics world");
  }
}

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
}

void Collider::BuildOwnObject(PhysicsWorld& world, Rigidbody* follow) {
  DropOwnObject();
  shape_ = MakeShape(gameObject()->transform().lossyScale(), false);
  if (!shape_) return;
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.get());
  object_ = std::make_unique<btRigidBody>(info);
  object_->setUserPointer(&link_);
  link_.rigidbody = follow;
  int flags = object_->getCollisionFlags();
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // Static objects leave each other out: their mask is every bit except StaticFilter. An object
  // that follows a body takes the default group and the full mask, so it still meets static
  // geometry.
  int group = btBroadphaseProxy::StaticFilter;
  int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  if (follow) {
    // A trigger riding on a rigidbody is moved by us each step, like a kinematic body.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    object_->setActivationState(DISABLE_DEACTIVATION);
    group = btBroadphaseProxy::DefaultFilter;
    mask = btBroadphaseProxy::AllFilter;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  }
  object_->setCollisionFlags(flags);
  // Posed before it is added, while it has no broadphase handle; addRigidBody then takes its
  // bounds from this pose.
  PoseOwnObject(true);
  world.bullet().addRigidBody(object_.get(), group, mask);
}

void Collider::DropOwnObject() {
  if (!object_) return;
  // Bullet holds a raw pointer, so the object leaves the world before it is freed.
  if (world_) world_->bullet().removeRigidBody(object_.get());
  object_.reset();
  if (!isPart_) shape_.reset();
}

void Collider::PoseOwnObject(bool force) {
  if (!object_) return;
  const Transform& t = gameObject()->transform();
  Vec3 p = t.TransformPoint(center_);
  Quat q = t.rotation();
  if (!force && p == posedPosition_ && q == posedRotation_) return;
  posedPosition_ = p;
  posedRotation_ = q;
  btTransform tf = ToBt(p, q);
  object_->setWorldTransform(tf);
  if (force) object_->setInterpolationWorldTransform(tf);
  if (world_ && object_->getBroadphaseHandle()) world_->bullet().updateSingleAabb(object_.get());
}

}  // namespace kl
