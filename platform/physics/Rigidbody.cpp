/*
 * Joins a game object to one Bullet body that lives as long as the component, so settings can be
 * made before any world exists. RebuildShape turns the attached colliders into a compound shape
 * and puts the body into Bullet. PushPose then carries moves made by code and pending targets into
 * Bullet before a step, and PullPose writes the result back after it. syncedPosition_ and
 * syncedRotation_ hold the last agreed pose, which is how a move by code is told from one by
 * physics.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kl {

// With no motion state, PushPose and PullPose work straight on the body's world transform. Contact
// response stays off until RebuildShape attaches a real shape, so the placeholder pushes nothing.
Rigidbody::Rigidbody()
    : compound_(std::make_unique<btCompoundShape>()),
      placeholder_(std::make_unique<btSphereShape>(0.05f)) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, placeholder_.get());
  body_ = std::make_unique<btRigidBody>(info);
  link_.rigidbody = this;
  link_.parts = &parts_;
  body_->setUserPointer(&link_);
  body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  body_->setDamping(drag_, angularDrag_);
  ApplyMassProps();
}

Rigidbody::~Rigidbody() {
  // Bullet's world keeps a raw pointer, so the body has to leave before body_ is freed.
  if (world_) world_->Remove(this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->Add(this);
  } else {
    LogWarning("Rigidbody on '" + gameObject()->name() + "' enabled with no physics world");
  }
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(this);
}

void Rigidbody::setMass(float mass) {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(mass > 0)) {
    LogWarning("Rigidbody mass must be positive; keeping " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  ApplyMassProps();
}

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Bullet sorts bodies into static and moving lists when they are added, so a body
  // that changes kind is taken out and put back.
  bool wasIn = inBullet_;
  PhysicsWorld* w = world_;
  if (wasIn) RemoveFromBullet();
  ApplyMassProps();
  if (wasIn && w) AddToBullet(*w);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  ApplyMassProps();
}

void Rigidbody::setCollidesWithStatic(bool collides) {
  if (collidesWithStatic_ == collides) return;
  collidesWithStatic_ = collides;
  // The filter is read when the body enters the broadphase, and dropping the body also
  // drops the pairs it is in.
  PhysicsWorld* w = world_;
  if (!inBullet_ || !w) return;
  RemoveFromBullet();
  AddToBullet(*w);
}

void Rigidbody::setMotionFactors(Vec3 linear, Vec3 angular) {
  body_->setLinearFactor(ToBt(linear));
  body_->setAngularFactor(ToBt(angular));
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::clamp(drag, 0.0f, 1.0f);
  body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::clamp(drag, 0.0f, 1.0f);
  body_->setDamping(drag_, angularDrag_);
}

// Brings Bullet's flags, mass, inertia, activation and gravity in line with the fields. mass_ is
// left alone for a kinematic body, so switching back restores it.
void Rigidbody::ApplyMassProps() {
  int flags = body_->getCollisionFlags();
  if (kinematic_) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    // Bullet derives no velocity for a sleeping kinematic body, so sleep is ruled out.
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(mass_, mass_, mass_);
    if (!parts_.empty()) compound_->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  body_->updateInertiaTensor();
  // This follows setMassProps because setGravity turns the acceleration into a force with the
  // current mass. The flag keeps Bullet's own gravity updates off the body.
  btVector3 g = world_ ? world_->bullet().getGravity() : btVector3(0, -9.81f, 0);
  if (useGravity_ && !kinematic_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(g);
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

Vec3 Rigidbody::velocity() const { return FromBt(body_->getLinearVelocity()); }
Vec3 Rigidbody::angularVelocity() const { return FromBt(body_->getAngularVelocity()); }

void Rigidbody::setVelocity(Vec3 v) {
  if (kinematic_) return;
  body_->setLinearVelocity(ToBt(v));
  // A sleeping body is not integrated, so the new velocity would do nothing until something woke
  // it.
  body_->activate(true);
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

// On a body of mass 2 over a 0.02 s step, a value of 10 changes the speed by 0.1 as Force, 0.2 as
// Acceleration, 5 as Impulse and 10 as VelocityChange. The first two add up until the step uses
// them; the others change the velocity at once.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass_)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force));
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration:
      // Inverting the inverse inertia gives the inertia itself, so the torque yields the asked
      // angular acceleration: inertia 2 and a request of 3 give torque 6.
      body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * ToBt(torque));
      break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + ToBt(torque));
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint) {
  if (kinematic_) return;
  // Bullet wants the lever arm from the centre of mass, in world axes: a force (0, 10, 0) applied
  // 1 unit along x adds torque (0, 0, 10).
  body_->applyForce(ToBt(force), ToBt(worldPoint) - body_->getCenterOfMassPosition());
  body_->activate(true);
}

void Rigidbody::MovePosition(Vec3 position) {
  targetPosition_ = position;
  hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(Quat rotation) {
  targetRotation_ = rotation.Normalized();
  hasTargetRotation_ = true;
}

Vec3 Rigidbody::position() const { return FromBt(body_->getWorldTransform().getOrigin()); }
Quat Rigidbody::rotation() const { return FromBt(body_->getWorldTransform().getRotation()); }

void Rigidbody::AddToBullet(PhysicsWorld& world) {
  if (inBullet_) return;
  // Kinematic bodies enter as DefaultFilter too, so clearing the StaticFilter bit still lets this
  // body meet them.
  const int mask = collidesWithStatic_ ? btBroadphaseProxy::AllFilter
                                       : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  world.bullet().addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, mask);
  inBullet_ = true;
  // RebuildShape relies on this call to compute the inertia from the compound it has just
  // attached.
  ApplyMassProps();
}

void Rigidbody::RemoveFromBullet() {
  if (!inBullet_ || !world_) return;
  world_->bullet().removeRigidBody(body_.get());
  inBullet_ = false;
}

// Undoes the body's position and rotation but not its scale, as shapes are built at world scale.
// With the body unrotated at (10, 0, 0), a centre at (12, 1, 0) gives (2, 1, 0).
void Rigidbody::PartPlace(const Collider& c, Vec3& local, Quat& rot) const {
  const Transform& self = gameObject()->transform();
  Quat inverse = self.rotation().Inverse();
  const Transform& t = c.gameObject()->transform();
  local = inverse * (t.TransformPoint(c.center_) - self.position());
  rot = (inverse * t.rotation()).Normalized();
}

void Rigidbody::RebuildShape(PhysicsWorld& world, std::vector<Collider*> parts) {
  // The body must be out of Bullet first: until the new shape is set below, it still points at the
  // freed compound. The child shapes belong to the colliders; the compound only refers to them.
  RemoveFromBullet();
  compound_ = std::make_unique<btCompoundShape>();
  parts_ = std::move(parts);
  const Transform& self = gameObject()->transform();
  for (Collider* c : parts_) {
    const Transform& t = c->gameObject()->transform();
    c->shape_ = c->MakeShape(t.lossyScale(), true);
    Vec3 local;
    Quat rot;
    PartPlace(*c, local, rot);
    if (c->shape_) compound_->addChildShape(ToBt(local, rot), c->shape_.get());
  }
  // A shapeless child would shift the compound's child indices; drop it from the list.
  std::erase_if(parts_, [](Collider* c) { return !c->shape_; });
  // Built after the drop, so an index names the same part in parts_ and in the compound: A,
  // shapeless B, C becomes A at 0 and C at 1.
  movingParts_.clear();
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i]->movesOnBody_) {
      const btTransform& tf = compound_->getChildTransform(static_cast<int>(i));
      movingParts_.push_back({static_cast<int>(i), FromBt(tf.getOrigin()), FromBt(tf.getRotation())});
    }
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (!movingParts_.empty()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;  // see PhysicsWorld
  if (parts_.empty()) {
    body_->setCollisionShape(placeholder_.get());
    body_->setCollisionFlags(flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    body_->setCollisionShape(compound_.get());
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  Teleport(self.position(), self.rotation());
  AddToBullet(world);
}

void Rigidbody::FollowMovingParts() {
  if (movingParts_.empty()) return;
  bool moved = false;
  for (MovingPart& m : movingParts_) {
    Vec3 local;
    Quat rot;
    PartPlace(*parts_[static_cast<size_t>(m.index)], local, rot);
    // Rounding in the body's frame is not a move; a tenth of a millimetre is.
    float same = std::fabs(rot.x * m.rot.x + rot.y * m.rot.y + rot.z * m.rot.z + rot.w * m.rot.w);
    // The dot product is taken absolute since q and -q are the same turn; 1e-7 short of 1 is about
    // 0.05 degrees. The comparison is with the last applied place, so slow drift adds up: moves of
    // 0.04 mm a step are applied on the third.
    if (Length(local - m.local) < 1e-4f && same > 1 - 1e-7f) continue;
    m.local = local;
    m.rot = rot;
    compound_->updateChildTransform(m.index, ToBt(local, rot), false);
    moved = true;
  }
  if (!moved) return;
  compound_->recalculateLocalAabb();
  body_->activate(true);
  if (inBullet_ && world_) world_->bullet().updateSingleAabb(body_.get());
}

// Sets the interpolation pose along with the current one, so a kinematic body gets no velocity
// from the jump. A dynamic body keeps the velocity it had.
void Rigidbody::Teleport(Vec3 p, Quat q) {
  btTransform tf = ToBt(p, q);
  body_->setWorldTransform(tf);
  body_->setInterpolationWorldTransform(tf);
  body_->setCenterOfMassTransform(tf);
  syncedPosition_ = p;
  syncedRotation_ = q;
  if (!kinematic_) body_->activate(true);
  if (inBullet_ && world_) world_->bullet().updateSingleAabb(body_.get());
}

void Rigidbody::PushPose() {
  preStepVelocity_ = velocity();
  FollowMovingParts();
  const Transform& t = gameObject()->transform();
  Vec3 p = t.position();
  Quat q = t.rotation();
  if (p != syncedPosition_ || q != syncedRotation_) Teleport(p, q);
  if (!hasTargetPosition_ && !hasTargetRotation_) return;
  Vec3 tp = hasTargetPosition_ ? targetPosition_ : p;
  Quat tq = hasTargetRotation_ ? targetRotation_ : q;
  hasTargetPosition_ = hasTargetRotation_ = false;
  // Going from x = 0 to 0.1 in a 0.02 s step gives 5 units per second.
  if (kinematic_) {
    // Bullet derives a kinematic body's velocity from where it was to where it is, so
    // only the current pose moves; the body then pushes dynamic ones on its way.
    body_->setWorldTransform(ToBt(tp, tq));
  } else {
    Teleport(tp, tq);
  }
}

void Rigidbody::PullPose() {
  Transform& t = gameObject()->transform();
  const btTransform& tf = body_->getWorldTransform();
  t.setPosition(FromBt(tf.getOrigin()));
  t.setRotation(FromBt(tf.getRotation()));
  // Read back what the transform holds, so rounding in parent space is not taken
  // for a move by code on the next step.
  syncedPosition_ = t.position();
  syncedRotation_ = t.rotation();
}

}  // namespace kl
