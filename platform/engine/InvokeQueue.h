#pragma once
// Delayed calls by method name (Component::Invoke, InvokeRepeating), on scaled time.
// A call keeps waiting while its object is inactive and is dropped with its component.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

namespace kl {

class Component;

class InvokeQueue {
 public:
  // False (and a log line) when the component has no method of that name.
  bool Schedule(Component* c, std::string_view method, double now, float delay, float rate,
                bool repeating);
  void Cancel(const Component* c, std::string_view method);  // empty name: all
  bool IsInvoking(const Component* c, std::string_view method) const;
  // Runs the calls due at `now` in due-time, then scheduling order. Calls scheduled by
  // these calls wait for the next frame.
  void RunDue(double now);
  // Forgets the calls of destroyed components.
  void DropMissing();

 private:
  struct Pending {
    Ref<Component> target;
    std::string method;
    double due = 0;
    float rate = 0;
    bool repeating = false;
    unsigned long long order = 0;
    bool cancelled = false;
  };
  std::vector<Pending> pending_;
  unsigned long long order_ = 0;
};

}  // namespace kl
