#pragma once
// The physics world: one Bullet discrete dynamics world per engine. Install() makes the
// engine step it once per fixed step by exactly that step, so the engine's fixed step is
// the physics step. Each step, in order: bind colliders to bodies if anything changed ->
// push transforms moved by code into Bullet -> step -> pull body poses into transforms
// -> deliver trigger and collision callbacks.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/RaycastHit.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
struct btOverlapFilterCallback;

namespace kl {

class Collider;
class ContactReporter;
class Rigidbody;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The most recently created live world, or nullptr.
  static PhysicsWorld* Current();
  static bool IsLive(const PhysicsWorld* world);

  void Install(Engine& engine);
  void Step(float dt);
  unsigned long long stepCount() const { return steps_; }

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Nearest solid surface along the ray; triggers and `ignore`'s colliders are passed through.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const Rigidbody* ignore = nullptr);
  // First static collider (one with no rigidbody: walls, buildings, the ground) that a
  // sphere of `radius` meets as it moves along the ray; `distance` is how far its centre
  // got. Bodies and triggers are passed through. For a camera kept out of the scenery.
  std::optional<RaycastHit> SphereCastStatic(Vec3 origin, float radius, Vec3 direction, float maxDistance);

  btDiscreteDynamicsWorld& bullet() { return *world_; }
  // Actions (vehicles, characters) stepped by Bullet; dropped when the world goes.
  void AddAction(btActionInterface* action);
  void RemoveAction(btActionInterface* action);

  // Called by colliders and rigidbodies as they enter and leave the world.
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);
  void MarkDirty() { dirty_ = true; }

 private:
  void Sync();
  Rigidbody* BodyFor(const Collider* c) const;

  std::unique_ptr<btCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btGhostPairCallback> ghostCallback_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<ContactReporter> contacts_;

  std::vector<Collider*> colliders_;  // ordered by id
  std::vector<Rigidbody*> bodies_;    // in order of entering the world
  std::vector<btActionInterface*> actions_;
  bool dirty_ = false;
  unsigned long long steps_ = 0;
  Engine* engine_ = nullptr;
};

}  // namespace kl
