#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks in
// the order documented in docs/design.md; override only what is needed.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Entity.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/Routine.h"

namespace kl {

class GameObject;
class Transform;
class Collider;   // physics module
struct Collision; // physics module

class Component : public Entity {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // The plain class name (see ClassName.h), e.g. "GameManager": what `tree`, the log
  // and call-by-name warnings show.
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;

  // Components whose Start must run before others' in the same frame (a store that
  // others read when they start) return a lower number; equal numbers keep creation
  // order. Only the order of Start calls within a frame depends on it.
  virtual int StartOrder() const { return 0; }

  // Lifecycle hooks. The per-frame ones a class does not override cost nothing after
  // their first call: the base version tells the engine to stop calling it. (An
  // override has no reason to call them.)
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Delayed calls by method name, on scaled time. Only names the class (or a base class)
  // registered with Expose() can be called; an unknown name is logged and ignored.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;
  // Calls a registered method now; false (and a log line) when unknown.
  bool CallByName(std::string_view method);
  bool HasMethod(std::string_view method) const;

  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 protected:
  // Lets methods of class T be called by name. Call it from T's constructor with the
  // whole list, once:  Expose<Dialogue>({{"setDefault", &Dialogue::setDefault}});
  // The table is built the first time and shared by every instance of T after that.
  template <class T>
  void Expose(std::initializer_list<std::pair<std::string_view, void (T::*)()>> methods);

 private:
  friend class GameObject;
  friend class Engine;

  // Per-frame hooks, as bits: which ones the class may override (`hooks_`), and which
  // of the engine's step lists hold this component (`lists_`, plus kWaitingToStart).
  enum : unsigned char { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kWaitingToStart = 8 };
  void DropHook(unsigned char hook);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  // Lifecycle bookkeeping, owned by the engine.
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;
  bool destroyPending_ = false;
  unsigned char hooks_ = kFixedUpdate | kUpdate | kLateUpdate;
  unsigned char lists_ = 0;
  size_t slot_ = static_cast<size_t>(-1);  // index in the engine's behaviour list
  unsigned long long order_ = 0;           // creation order, never reused
  const MethodTable* methods_ = nullptr;  // the class's, shared
};

template <class T>
void Component::Expose(std::initializer_list<std::pair<std::string_view, void (T::*)()>> methods) {
  static_assert(std::is_base_of_v<Component, T>, "Expose methods of a component class");
  // One table per class, built from the first instance. A base class that exposes
  // methods has set methods_ in its constructor already: that is this table's fallback.
  static const MethodTable table = [&] {
    std::vector<MethodTable::Entry> entries;
    for (const auto& [name, method] : methods)
      entries.push_back({std::string(name), static_cast<MethodTable::Method>(method)});
    return MethodTable(methods_, std::move(entries));
  }();
  methods_ = &table;
}

}  // namespace kl
