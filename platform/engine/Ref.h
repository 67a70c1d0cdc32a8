#pragma once
// A weak handle to a scene object or component: resolves to nullptr once the target
// has been destroyed. Designer references between components are held this way.
#include "platform/engine/Entity.h"

namespace kl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, so fields can be assigned from pointers
    if (target) {
      const Entity* e = target;
      index_ = e->handleIndex();
      generation_ = e->handleGeneration();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    Entity* e = Entity::Resolve(index_, generation_);
    return e ? static_cast<T*>(e) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  // True when it was never set, as opposed to set and since destroyed.
  bool unset() const { return index_ == 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace kl
