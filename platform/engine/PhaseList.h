#pragma once
// The components one step of the frame visits (those waiting to start, or those whose
// FixedUpdate, Update or LateUpdate runs), kept in creation order, so a step costs what
// it runs and not what the scene holds.
//
// The list may change while it is walked, as callbacks enable, disable or destroy
// components: a removed entry becomes a hole and an entry put back fills it, so the
// walk neither skips nor repeats; holes are dropped at the start of the next walk.
#include <cstddef>
#include <vector>

namespace kl {

class Component;

class PhaseList {
 public:
  // `order` is the component's creation order, unique and increasing.
  void Insert(Component* c, unsigned long long order);
  void Remove(unsigned long long order);
  // Calls f(component) for each entry in order, including entries inserted during the
  // walk after the current one; an entry inserted before it waits for the next walk.
  template <class F>
  void Walk(F&& f);
  size_t size() const { return entries_.size() - holes_; }

 private:
  struct Entry {
    Component* component;
    unsigned long long order;
  };
  size_t LowerBound(unsigned long long order) const;
  void DropHoles();

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  unsigned long long version_ = 0;  // bumped when an entry is inserted (indices move)
  int walking_ = 0;
};

template <class F>
void PhaseList::Walk(F&& f) {
  if (holes_ && !walking_) DropHoles();
  ++walking_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Component* c = entries_[i].component;
    if (!c) continue;
    unsigned long long order = entries_[i].order;
    unsigned long long version = version_;
    f(c);
    // Insertions moved the entries: find this one again (it stays, at worst as a hole).
    if (version != version_) i = LowerBound(order);
  }
  --walking_;
}

}  // namespace kl
