#include "platform/engine/Entity.h"

#include <vector>

namespace kl {
namespace {

struct Slot {
  Entity* entity = nullptr;
  uint32_t generation = 1;
};

// Main thread only, like everything that touches scene objects.
struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Ref is empty
  std::vector<uint32_t> free;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Entity::Entity() {
  HandleTable& t = Table();
  if (!t.free.empty()) {
    index_ = t.free.back();
    t.free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index_].entity = this;
  generation_ = t.slots[index_].generation;
}

Entity::~Entity() {
  HandleTable& t = Table();
  Slot& slot = t.slots[index_];
  slot.entity = nullptr;
  ++slot.generation;  // stale handles stop resolving
  t.free.push_back(index_);
}

Entity* Entity::Resolve(uint32_t index, uint32_t generation) {
  HandleTable& t = Table();
  if (index == 0 || index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[index];
  return slot.generation == generation ? slot.entity : nullptr;
}

}  // namespace kl
