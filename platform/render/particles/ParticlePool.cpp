/*
 * Keeps particles in a ring: head_ is the oldest slot and used_ counts onwards from it, wrapping
 * at the capacity.
 */
#include "platform/render/particles/ParticlePool.h"

namespace kl {

void ParticlePool::Reset(size_t capacity) {
  slots_.assign(capacity, Particle{});
  head_ = used_ = 0;
}

size_t ParticlePool::Alive() const {
  size_t alive = 0;
  for (size_t i = 0; i < used_; ++i) alive += At(i).Alive() ? 1 : 0;
  return alive;
}

Particle* ParticlePool::Spawn() {
  if (slots_.empty()) return nullptr;
  size_t index;
  if (used_ < slots_.size()) {
    index = (head_ + used_) % slots_.size();
    ++used_;
  } else {
    index = head_;  // the oldest makes way
    // With 4 slots full and head_ 1, slot 1 is reused and head_ becomes 2, which makes slot 1 the
    // newest.
    head_ = (head_ + 1) % slots_.size();
  }
  Particle& p = slots_[index];
  p = Particle{};
  p.serial = nextSerial_++;
  return &p;
}

void ParticlePool::Age(float dt) {
  for (size_t i = 0; i < used_; ++i) {
    Particle& p = At(i);
    if (!p.Alive()) continue;
    p.age += dt;
  }
  // Lifetimes differ, so dead particles behind a live oldest one keep their slots for now.
  while (used_ > 0 && !At(0).Alive()) {
    head_ = (head_ + 1) % slots_.size();
    --used_;
  }
}

}  // namespace kl
