#pragma once
// Every scene object and component is an Entity: it owns a slot in one process-wide
// handle table, so a Ref (slot index + generation) can tell a live target from a
// destroyed one without owning it.
#include <cstdint>

namespace kl {

class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  uint32_t handleIndex() const { return index_; }
  uint32_t handleGeneration() const { return generation_; }

  // The live entity in a slot, or nullptr once it has been destroyed.
  static Entity* Resolve(uint32_t index, uint32_t generation);

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace kl
