#pragma once
// A fixed number of particles kept in the order they were spawned. When every slot is
// taken, a new particle takes the oldest one's place, so a busy emitter never grows
// and never stalls; particles whose life is over leave the oldest end as it reaches them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace kl {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float life = 1;     // seconds; the particle is gone once age reaches it
  float sizeScale = 1;
  uint32_t serial = 0;  // spawn order, for tests and for telling particles apart
  bool Alive() const { return age < life; }
  float Progress() const { return life > 0 ? age / life : 1; }  // 0 born … 1 gone
};

class ParticlePool {
 public:
  explicit ParticlePool(size_t capacity = 0) { Reset(capacity); }

  void Reset(size_t capacity);
  size_t Capacity() const { return slots_.size(); }
  // Slots in use, the oldest to the newest (a dead particle in the middle still counts
  // until the oldest end passes it).
  size_t Used() const { return used_; }
  size_t Alive() const;

  // The new particle's slot, ready to fill; the oldest particle's when full. Null with
  // no capacity.
  Particle* Spawn();
  // Ages every particle by `dt` and drops the dead ones from the oldest end.
  void Age(float dt);
  // `i` from 0 (oldest) to Used() - 1.
  Particle& At(size_t i) { return slots_[(head_ + i) % slots_.size()]; }
  const Particle& At(size_t i) const { return slots_[(head_ + i) % slots_.size()]; }
  void Clear() { head_ = used_ = 0; }

 private:
  std::vector<Particle> slots_;
  size_t head_ = 0;  // the oldest
  size_t used_ = 0;
  uint32_t nextSerial_ = 0;
};

}  // namespace kl
