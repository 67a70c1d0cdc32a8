#pragma once
// What a Bullet collision object's user pointer leads back to: the rigidbody it
// belongs to (if any) and its collider, or its colliders by compound child index.
#include <cstddef>
#include <vector>

namespace kl {

class Collider;
class Rigidbody;

struct PhysicsLink {
  Rigidbody* rigidbody = nullptr;
  Collider* single = nullptr;                    // an object made for one collider
  const std::vector<Collider*>* parts = nullptr; // a rigidbody's compound, by child index

  Collider* Resolve(int childIndex) const {
    if (!parts) return single;
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= parts->size()) return nullptr;
    return (*parts)[static_cast<size_t>(childIndex)];
  }
};

}  // namespace kl
