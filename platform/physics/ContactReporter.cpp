#include "platform/physics/ContactReporter.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace kl {
namespace {

// The components told about a collider's contacts: those on its own object, then
// those on its rigidbody's object when the collider sits on a child. A part that moves
// on its body (a forklift's tines) tells the body of its solid contacts only: the tines
// passing over a volume the body is clear of (a river under a bridge's deck) are no
// business of the vehicle's.
std::vector<Ref<Component>> Recipients(const Collider* c, bool trigger) {
  std::vector<Ref<Component>> out;
  auto addAll = [&out](const GameObject* o) {
    for (size_t i = 0; i < o->componentCount(); ++i) out.emplace_back(o->componentAt(i));
  };
  addAll(c->gameObject());
  if (trigger && c->movesOnBody()) return out;
  if (const Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
    addAll(rb->gameObject());
  return out;
}

template <class F>
void Tell(const Collider* side, bool trigger, const char* callback, F&& call) {
  for (Ref<Component>& ref : Recipients(side, trigger)) {
    Component* comp = ref.get();
    GameObject* o = comp ? comp->gameObject() : nullptr;
    if (!o || !o->activeInHierarchy() || o->destroyPending()) continue;
    Engine::Current().SafeCall(comp, callback, [&] { call(*comp); });
  }
}

bool IsDynamic(const Rigidbody* rb) { return rb && !rb->isKinematic(); }

}  // namespace

void ContactReporter::Report(btDispatcher& dispatcher, float dt) {
  std::map<Key, Pair> current;
  int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    auto* l0 = static_cast<PhysicsLink*>(manifold->getBody0()->getUserPointer());
    auto* l1 = static_cast<PhysicsLink*>(manifold->getBody1()->getUserPointer());
    if (!l0 || !l1) continue;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      Collider* c0 = l0->Resolve(pt.m_index0);
      Collider* c1 = l1->Resolve(pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (c0->body_ && c0->body_ == c1->body_) continue;  // parts of one body
      bool trigger = c0->isTrigger() || c1->isTrigger();
      if (trigger) {
        if (c0->IsStaticSide() && c1->IsStaticSide()) continue;
      } else {
        // Collisions need something that physics moves; a character reports none.
        if (c0->HasOwnBulletObject() || c1->HasOwnBulletObject()) continue;
        if (!IsDynamic(c0->body_) && !IsDynamic(c1->body_)) continue;
      }
      Pair p;
      bool swap = c1->id() < c0->id();
      p.a = swap ? c1 : c0;
      p.b = swap ? c0 : c1;
      p.trigger = trigger;
      p.point = FromBt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
      p.normalOnB = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
      current.try_emplace(Key{p.a->id(), p.b->id()}, p);
    }
  }

  // Decided before anything is delivered, against every pair held until this step: what
  // starts (and whether it goes on a touch the collider is already in) ...
  std::vector<std::pair<Key, bool>> starting;  // key, and whether it goes on another touch
  for (auto& [key, p] : current) {
    auto held = active_.find(key);
    if (held == active_.end()) {
      starting.emplace_back(key, !p.trigger && (ContinuesATouch(p) || SettlesOntoFloor(p)));
    } else if (held->second.apart + 1e-6f >= kEndAfter && Closing(p) >= kGentleSpeed) {
      starting.emplace_back(key, false);  // apart a while and back hard: a new hit
    }
  }
  // ... and what ends: a trigger pair in the first step without points, a solid one once
  // it has been apart too long to be met again as the same touch. The others held take
  // this step's contact or count their time apart.
  std::vector<Key> ending;
  for (auto& [key, held] : active_) {
    if (auto seen = current.find(key); seen != current.end()) {
      held.point = seen->second.point;
      held.normalOnB = seen->second.normalOnB;
      held.apart = 0;
    } else if (held.trigger || (held.apart += dt) + 1e-6f >= kForgetAfter) {
      ending.push_back(key);
    }
  }

  delivering_ = true;
  for (const Key& key : ending) {
    auto it = active_.find(key);
    if (it == active_.end()) continue;  // forgotten by an earlier callback
    Pair p = it->second;
    active_.erase(it);
    if (p.trigger) Exit(p);
    FlushExits();
  }
  for (const auto& [key, continues] : starting) {
    const Pair& p = current.at(key);
    if (!p.a->inWorld() || !p.b->inWorld()) continue;
    active_.insert_or_assign(key, p);
    if (!continues) Enter(p);
    FlushExits();
  }
  delivering_ = false;
}

float ContactReporter::Closing(const Pair& p) {
  const Vec3 va = p.a->body_ ? p.a->body_->preStepVelocity_ : Vec3{};
  const Vec3 vb = p.b->body_ ? p.b->body_->preStepVelocity_ : Vec3{};
  return -Dot(va - vb, p.normalOnB);
}

bool ContactReporter::SettlesOntoFloor(const Pair& p) {
  if (p.a->IsStaticSide() == p.b->IsStaticSide()) return false;
  return std::abs(p.normalOnB.y) >= kFloorUp && std::abs(Closing(p)) < kSettleSpeed;
}

bool ContactReporter::ContinuesATouch(const Pair& p) const {
  // Only a moving collider against still geometry, while it is touching other still
  // geometry: a car sliding from one building's face onto the next one's, flush with
  // it, or sinking onto the kerb as it grinds along the wall, is the same scrape.
  // Another body coming along, or a post met hard, is a new collision.
  if (p.a->IsStaticSide() == p.b->IsStaticSide()) return false;
  const Collider* mover = p.a->IsStaticSide() ? p.b : p.a;
  const Collider* still = p.a->IsStaticSide() ? p.a : p.b;
  auto facing = [mover](const Pair& q) { return q.a == mover ? q.normalOnB : -q.normalOnB; };
  const Vec3 n = facing(p);
  const bool gentle = Closing(p) < kGentleSpeed;
  for (const auto& [key, q] : active_) {
    if (q.trigger || q.apart + 1e-6f >= kEndAfter || (q.a != mover && q.b != mover)) continue;
    const Collider* other = q.a == mover ? q.b : q.a;
    if (other == still || !other->IsStaticSide()) continue;
    if (gentle || Dot(facing(q), n) >= kSameFace) return true;
  }
  return false;
}

void ContactReporter::Enter(const Pair& p) {
  if (p.trigger) {
    Tell(p.a, true, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*p.b); });
    Tell(p.b, true, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(*p.a); });
    return;
  }
  auto describe = [&](Collider* self, Collider* other, Vec3 normal) {
    Collision hit;
    hit.gameObject = other->gameObject();
    hit.collider = other;
    hit.rigidbody = other->attachedRigidbody();
    hit.thisCollider = self;
    hit.point = p.point;
    hit.normal = normal;
    Vec3 vs = self->body_ ? self->body_->preStepVelocity_ : Vec3{};
    Vec3 vo = other->body_ ? other->body_->preStepVelocity_ : Vec3{};
    hit.relativeVelocity = vs - vo;
    return hit;
  };
  Collision forA = describe(p.a, p.b, p.normalOnB);
  Collision forB = describe(p.b, p.a, -p.normalOnB);
  Tell(p.a, false, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forA); });
  Tell(p.b, false, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forB); });
}

void ContactReporter::Exit(const Pair& p) {
  Tell(p.a, true, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*p.b); });
  Tell(p.b, true, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(*p.a); });
}

void ContactReporter::Forget(Collider* c) {
  for (auto it = active_.begin(); it != active_.end();) {
    if (it->second.a == c || it->second.b == c) {
      if (it->second.trigger) deferredExits_.push_back(it->second);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  if (!delivering_) FlushExits();
}

void ContactReporter::Clear() {
  active_.clear();
  deferredExits_.clear();
}

void ContactReporter::FlushExits() {
  // Exits may deactivate more objects and queue more exits; take them one at a time.
  while (!deferredExits_.empty()) {
    // Copied and erased before Exit, whose callbacks may append to this vector. The flag is forced
    // on so those appends wait for this loop instead of recursing, then restored, since Report
    // calls here with it already set.
    Pair p = deferredExits_.front();
    deferredExits_.erase(deferredExits_.begin());
    bool wasDelivering = delivering_;
    delivering_ = true;
    Exit(p);
    delivering_ = wasDelivering;
  }
}

}  // namespace kl

