#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/Rigidbody.h"

namespace kl {
namespace {

std::vector<PhysicsWorld*>& LiveWorlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

// Closest hit that has a contact response and is not on the ignored body.
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
  SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
      : ClosestRayResultCallback(from, to), ignore_(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == ignore_ || !obj->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // A compound reports its child index as the "triangle" index.
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
  const btCollisionObject* ignore_;
  int childIndex = -1;
};

// Closest static collider with a contact response: an object made for one collider
// that belongs to no rigidbody.
struct StaticSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  StaticSweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getInternalType() != btCollisionObject::CO_RIGID_BODY || !obj->hasContactResponse()) return false;
    auto* link = static_cast<const PhysicsLink*>(obj->getUserPointer());
    if (!link || link->rigidbody || !link->single) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
};

// A contact on a part that code moves on its body (a fork lifting a pallet): the part
// moves without a velocity of its own, so the solver would only ease the overlap out a
// fifth at a time and a lifted load would sink into it. Such contacts are pushed apart
// almost at once, which hands the load the part's speed. Only bodies with moving parts
// ask for this callback.
constexpr btScalar kMovingPartErp = 0.8f;

bool OnMovingPart(const btCollisionObjectWrapper* side, int childIndex) {
  auto* link = static_cast<const PhysicsLink*>(side->getCollisionObject()->getUserPointer());
  const Collider* c = link ? link->Resolve(childIndex) : nullptr;
  return c && c->movesOnBody();
}

bool MovingPartContact(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                       const btCollisionObjectWrapper* b, int, int indexB) {
  if (OnMovingPart(a, indexA) || OnMovingPart(b, indexB)) {
    point.m_contactERP = kMovingPartErp;
    point.m_contactPointFlags |= BT_CONTACT_FLAG_HAS_CONTACT_ERP;
  }
  return false;
}

// Two solids that physics never moves (static, or kinematic: moved by code) have no
// contact to resolve or report (ContactReporter drops a collision without a dynamic
// body), yet Bullet would test every such pair in full each step: a kinematic traffic
// car against the road's triangles was most of a headless frame. So they never pair.
// Triggers and ghost objects keep every pair they had.
struct SkipUnmovedSolids : btOverlapFilterCallback {
  static bool UnmovedSolid(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && o->getInternalType() == btCollisionObject::CO_RIGID_BODY && o->isStaticOrKinematicObject() &&
           o->hasContactResponse();
  }
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // Bullet's own group and mask test, which a filter callback replaces.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    return !(UnmovedSolid(a) && UnmovedSolid(b));
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      ghostCallback_(std::make_unique<btGhostPairCallback>()),
      pairFilter_(std::make_unique<SkipUnmovedSolids>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      contacts_(std::make_unique<ContactReporter>()) {
  // Ghost objects (the on-foot character) keep their own overlap lists.
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback_.get());
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get());
  world_->setGravity(btVector3(0, -9.81f, 0));
  gContactAddedCallback = &MovingPartContact;
  LiveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
  if (engine_ && Engine::HasCurrent() && &Engine::Current() == engine_)
    engine_->SetPhysicsHook(nullptr);
  // Components outlive the world in some teardown orders; leave them detached.
  contacts_->Clear();
  std::vector<Collider*> colliders = colliders_;
  for (Collider* c : colliders) Remove(c);
  std::vector<Rigidbody*> bodies = bodies_;
  for (Rigidbody* rb : bodies) Remove(rb);
  for (btActionInterface* a : actions_) world_->removeAction(a);
  std::erase(LiveWorlds(), this);
}

PhysicsWorld* PhysicsWorld::Current() {
  return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

bool PhysicsWorld::IsLive(const PhysicsWorld* world) {
  auto& worlds = LiveWorlds();
  return std::find(worlds.begin(), worlds.end(), world) != worlds.end();
}

void PhysicsWorld::Install(Engine& engine) {
  engine_ = &engine;
  engine.SetPhysicsHook([this](float dt) { Step(dt); });
}

Vec3 PhysicsWorld::gravity() const { return FromBt(world_->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  world_->setGravity(ToBt(g));
  for (Rigidbody* rb : bodies_) rb->ApplyMassProps();
}

void PhysicsWorld::AddAction(btActionInterface* action) {
  if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return;
  actions_.push_back(action);
  world_->addAction(action);
}

void PhysicsWorld::RemoveAction(btActionInterface* action) {
  auto it = std::find(actions_.begin(), actions_.end(), action);
  if (it == actions_.end()) return;
  actions_.erase(it);
  world_->removeAction(action);
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::Add(Collider* c) {
  if (c->world_ == this) return;
  c->world_ = this;
  c->shapeDirty_ = true;
  auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                             [](const Collider* x, const Collider* y) { return x->id() < y->id(); });
  colliders_.insert(at, c);
  if (c->HasOwnBulletObject()) c->AddToWorld(*this);
  dirty_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->world_ != this) return;
  if (c->HasOwnBulletObject()) c->RemoveFromWorld(*this);
  c->DropOwnObject();
  if (c->isPart_ && c->body_) {
    // Its shape is a child of the body's compound: keep the body out of Bullet until
    // the compound is rebuilt without it.
    c->body_->RemoveFromBullet();
  }
  c->isPart_ = false;
  c->body_ = nullptr;
  c->link_.rigidbody = nullptr;
  c->world_ = nullptr;
  std::erase(colliders_, c);
  dirty_ = true;
  contacts_->Forget(c);
}

void PhysicsWorld::Add(Rigidbody* rb) {
  if (rb->world_ == this) return;
  rb->world_ = this;
  bodies_.push_back(rb);
  const Transform& t = rb->gameObject()->transform();
  rb->Teleport(t.position(), t.rotation());
  rb->AddToBullet(*this);
  dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  if (rb->world_ != this) return;
  rb->RemoveFromBullet();
  for (Collider* c : rb->parts_) {
    c->isPart_ = false;
    c->body_ = nullptr;
  }
  for (Collider* c : colliders_)
    if (c->body_ == rb) c->shapeDirty_ = true;  // a trigger that followed it
  rb->parts_.clear();
  rb->world_ = nullptr;
  std::erase(bodies_, rb);
  dirty_ = true;
}

Rigidbody* PhysicsWorld::BodyFor(const Collider* c) const {
  for (const GameObject* o = c->gameObject(); o; o = o->parent())
    for (Rigidbody* rb : o->GetComponents<Rigidbody>())
      if (rb->world_ == this) return rb;
  return nullptr;
}

void PhysicsWorld::Sync() {
  if (!dirty_) return;
  dirty_ = false;
  std::unordered_map<Rigidbody*, std::vector<Collider*>> parts;
  std::unordered_map<Rigidbody*, bool> changed;
  for (Collider* c : colliders_) {
    if (c->HasOwnBulletObject()) continue;
    Rigidbody* rb = BodyFor(c);
    if (rb && !c->isTrigger_) {
      if (!c->isPart_ || c->body_ != rb || c->shapeDirty_) changed[rb] = true;
      c->DropOwnObject();
      c->isPart_ = true;
      c->body_ = rb;
      c->link_.rigidbody = rb;
      parts[rb].push_back(c);
    } else {
      if (c->isPart_ && c->body_) changed[c->body_] = true;
      bool rebuild = !c->object_ || c->isPart_ || c->body_ != rb || c->shapeDirty_;
      c->isPart_ = false;
      c->body_ = rb;
      if (rebuild) c->BuildOwnObject(*this, rb);
    }
    c->shapeDirty_ = false;
  }
  for (Rigidbody* rb : bodies_) {
    std::vector<Collider*>& mine = parts[rb];
    if (changed[rb] || mine != rb->parts_ || !rb->inBullet_) rb->RebuildShape(*this, mine);
  }
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::Step(float dt) {
  Sync();
  for (Rigidbody* rb : bodies_) rb->PushPose();
  for (Collider* c : colliders_) {
    if (c->HasOwnBulletObject()) c->BeforeStep(dt);
    else c->PoseOwnObject(false);
  }
  world_->stepSimulation(dt, 0);
  ++steps_;
  for (Rigidbody* rb : bodies_) rb->PullPose();
  for (Collider* c : colliders_)
    if (c->HasOwnBulletObject()) c->AfterStep();
  contacts_->Report(*dispatcher_, dt);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const Rigidbody* ignore) {
  Sync();
  Vec3 dir = Normalize(direction);
  if (Length(dir) == 0 || !(maxDistance > 0)) return std::nullopt;
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * maxDistance);
  SolidRayCallback cb(from, to, ignore ? ignore->bulletBody() : nullptr);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = Normalize(FromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.bulletObject = cb.m_collisionObject;
  if (auto* link = static_cast<PhysicsLink*>(cb.m_collisionObject->getUserPointer()))
    hit.collider = link->Resolve(cb.childIndex);
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::SphereCastStatic(Vec3 origin, float radius, Vec3 direction,
                                                        float maxDistance) {
  Sync();
  Vec3 dir = Normalize(direction);
  if (Length(dir) == 0 || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
  btSphereShape sphere(radius);
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + dir * maxDistance);
  btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  StaticSweepCallback cb(from, to);
  world_->convexSweepTest(&sphere, start, end, cb);
  if (!cb.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = Normalize(FromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * maxDistance;
  hit.bulletObject = cb.m_hitCollisionObject;
  hit.collider = static_cast<const PhysicsLink*>(cb.m_hitCollisionObject->getUserPointer())->single;
  return hit;
}

}  // namespace kl
