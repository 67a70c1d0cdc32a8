#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks in
// the order documented in docs/design.md; override only what is needed.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Entity.h"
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
  // Readable class name for logs, e.g. "GameManager".
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;

  // Components whose Start must run before others' in the same frame (a store that
  // others read when they start) return a lower number; equal numbers keep creation
  // order. Only the order of Start calls within a frame depends on it.
  virtual int StartOrder() const { return 0; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // Delayed calls by method name, on scaled time. Only names the class registered
  // with Expose() can be called; an unknown name is logged and ignored.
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
  void Expose(std::string method, std::function<void()> fn);

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  // Lifecycle bookkeeping, owned by the engine.
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;
  bool destroyPending_ = false;
  size_t slot_ = static_cast<size_t>(-1);  // index in the engine's behaviour list
  std::unordered_map<std::string, std::function<void()>> methods_;
};

}  // namespace kl
