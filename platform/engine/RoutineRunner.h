#pragma once
// Runs the routines started on components: each one resumed at most once a frame, when
// what it waits for has come. A routine ends for good when its object is deactivated
// or its component destroyed.
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace kl {

class Component;
class GameObject;

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait; 0 when its object is inactive.
  RoutineId Start(Component* c, Routine routine, double now, unsigned long long frame);
  void Stop(RoutineId id);
  void StopAll(const Component* c);
  void StopAllOf(const GameObject* object);
  // Resumes the routines whose wait is over; every one sees the same "now".
  void RunDue(double now, unsigned long long frame);
  // Frees every routine's frame (the engine's teardown).
  void Clear();

 private:
  struct State {
    RoutineId id = 0;
    Ref<Component> owner;
    Routine::Handle handle;
    double wakeTime = 0;
    unsigned long long wakeFrame = 0;
    bool cancelled = false;
    bool running = false;
  };
  void Resume(State& r, double now, unsigned long long frame);

  std::vector<std::unique_ptr<State>> routines_;
  RoutineId nextId_ = 1;
};

}  // namespace kl
