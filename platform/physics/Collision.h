#pragma once
// Handed to OnCollisionEnter: who was hit, where, and how fast they met.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace kl {

class Collider;
class Rigidbody;

struct Collision {
  GameObject* gameObject = nullptr;  // the other collider's object
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's rigidbody, if it has one
  Collider* thisCollider = nullptr;  // the receiver's own collider in this contact
  Vec3 point;                        // a world-space contact point
  Vec3 normal;                       // world space, pointing from the other toward this one
  Vec3 relativeVelocity;             // this side's velocity minus the other's, before the step

  const std::string& tag() const {
    static const std::string kNone;
    return gameObject ? gameObject->tag() : kNone;
  }
  bool CompareTag(std::string_view t) const { return gameObject && gameObject->CompareTag(t); }
};

}  // namespace kl
