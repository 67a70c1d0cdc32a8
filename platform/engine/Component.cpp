/*
 * Hands a component's timers, coroutines and enabled changes to the current Engine, which does the
 * scheduling, and calls methods by name through the table its class registered. Most calls here
 * therefore need a current Engine.
 */
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/ClassName.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again must not notify the engine twice.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::Current().OnEnabledChanged(this);
}

// These bases run only where a class has no override, so the first call shows the hook is unused
// and drops its bit.
void Component::FixedUpdate() { DropHook(kFixedUpdate); }
void Component::Update() { DropHook(kUpdate); }
void Component::LateUpdate() { DropHook(kLateUpdate); }

void Component::DropHook(unsigned char hook) {
  // Dropping kUpdate (2) from all three bits (7) leaves 5: FixedUpdate and LateUpdate stay.
  hooks_ = static_cast<unsigned char>(hooks_ & ~hook);
  if (owner_ && Engine::HasCurrent()) Engine::Current().SyncLists(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

// typeid of the object gives its most derived class, not Component.
std::string Component::TypeName() const { return PlainClassName(typeid(*this)); }

bool Component::HasMethod(std::string_view method) const {
  return methods_ && methods_->Find(method);
}

bool Component::CallByName(std::string_view method) {
  const MethodTable::Entry* entry = methods_ ? methods_->Find(method) : nullptr;
  if (!entry) {
    LogWarning("No method '" + std::string(method) + "' on " + TypeName() + " to call by name");
    return false;
  }
  MethodTable::Method fn = entry->method;
  Engine::Current().SafeCall(this, entry->name.c_str(), [this, fn] { (this->*fn)(); });
  return true;
}

void Component::Invoke(std::string_view method, float delay) {
  Engine::Current().ScheduleInvoke(this, method, delay, 0, false);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  Engine::Current().ScheduleInvoke(this, method, delay, rate, true);
}

void Component::CancelInvoke() { Engine::Current().CancelInvokes(this, {}); }
void Component::CancelInvoke(std::string_view method) {
  // An empty name means every invoke to the engine, so it is stopped here and cancels nothing.
  if (!method.empty()) Engine::Current().CancelInvokes(this, method);
}
bool Component::IsInvoking() const { return Engine::Current().IsInvoking(this, {}); }
bool Component::IsInvoking(std::string_view method) const {
  return !method.empty() && Engine::Current().IsInvoking(this, method);
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace kl
