/*
 * Starts, resumes and frees coroutines on behalf of components. Start takes over the coroutine
 * frame and runs it through Resume, which notes when the routine is next due; RunDue then checks
 * those waits on each call. Stopping only sets a flag, and the sweep at the end of RunDue destroys
 * the frame, so a routine may stop itself or another while it runs.
 */
#include "platform/engine/RoutineRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
}

RoutineId RoutineRunner::Start(Component* c, Routine routine, double now, unsigned long long frame) {
  // From here the frame belongs to the runner, so the refusal below has to destroy it.
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!c->gameObject() || !c->gameObject()->activeInHierarchy()) {
    LogWarning("Routine of " + c->TypeName() + " not started: its object is inactive");
    handle.destroy();
    return 0;
  }
  auto state = std::make_unique<State>();
  state->id = nextId_++;
  state->owner = c;
  state->handle = handle;
  State& r = *state;
  // States are held by pointer, so r stays valid when the routine starts others and the vector
  // grows.
  routines_.push_back(std::move(state));
  RoutineId id = r.id;
  Resume(r, now, frame);
  return id;
}

void RoutineRunner::Resume(State& r, double now, unsigned long long frame) {
  Component* owner = r.owner.get();
  auto& promise = r.handle.promise();
  // Cleared so that a wait from the previous resume is not taken for a new one.
  promise.wait = Routine::WaitKind::None;
  r.running = true;
  r.handle.resume();
  r.running = false;
  // The promise stored whatever the routine threw; rethrowing it here is how its message is read.
  // The routine then ends and the others carry on.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      LogCallbackException(owner, "routine", e.what());
    } catch (...) {
      LogCallbackException(owner, "routine", "unknown exception");
    }
    r.cancelled = true;
    return;
  }
  if (r.handle.done()) {
    r.cancelled = true;
    return;
  }
  switch (promise.wait) {
    case Routine::WaitKind::Seconds:
      // Resumed at now = 10 with a wait of 0.5, it is due on the first RunDue whose now is at
      // least 10.5.
      r.wakeTime = now + promise.seconds;
      break;
    case Routine::WaitKind::Frame:
    case Routine::WaitKind::None:
    case Routine::WaitKind::Until:
      // A routine that waits in frame 7 is due from frame 8.
      r.wakeFrame = frame + 1;
      break;
  }
}

void RoutineRunner::RunDue(double now, unsigned long long frame) {
  if (routines_.empty()) return;
  // Routines started by these resumes run to their first wait at once and are next
  // looked at in the following frame.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    State& r = *routines_[i];
    if (r.cancelled) continue;
    Component* owner = r.owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      r.cancelled = true;
      continue;
    }
    auto& promise = r.handle.promise();
    bool ready = false;
    switch (promise.wait) {
      case Routine::WaitKind::Seconds: ready = now >= r.wakeTime; break;
      case Routine::WaitKind::Until:
        Engine::Current().SafeCall(owner, "routine condition",
                                   [&] { ready = promise.condition && promise.condition(); });
        break;
      case Routine::WaitKind::Frame:
      case Routine::WaitKind::None: ready = frame >= r.wakeFrame; break;
    }
    if (ready) Resume(r, now, frame);
  }
  std::erase_if(routines_, [](const std::unique_ptr<State>& r) {
    // A routine that is still executing cannot be destroyed, as destroying a coroutine that is not
    // suspended is undefined; a later sweep takes it.
    if (!r->cancelled || r->running) return false;
    r->handle.destroy();
    return true;
  });
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->cancelled = true;
}

void RoutineRunner::StopAll(const Component* c) {
  // Ref takes a non-const pointer, hence the cast; it is used only to compare handles.
  Ref<Component> owner(const_cast<Component*>(c));
  for (auto& r : routines_)
    if (r->owner == owner) r->cancelled = true;
}

void RoutineRunner::StopAllOf(const GameObject* object) {
  for (size_t i = 0; i < object->componentCount(); ++i) StopAll(object->componentAt(i));
}

}  // namespace kl
