#pragma once
// A scene object: name, tag, active flag, parent and children in sibling order, a
// transform and attached components. Objects are created through GameObject::Create
// and removed with Destroy (applied at the end of the frame).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace kl {

class GameObject : public Entity {
 public:
  // Creates an active object in the current scene (or under `parent`).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by the engine as this object or an ancestor is switched or moved.
  bool activeInHierarchy() const { return activeInHierarchy_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  GameObject* root();
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const;
  const std::vector<GameObject*>& children() const { return children_; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // A descendant by a path of names separated by "/", e.g. "Panel/Button".
  GameObject* Find(std::string_view path) const;
  // "Root/Child/Leaf".
  std::string HierarchyPath() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  size_t componentCount() const { return components_.size(); }
  Component* componentAt(size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

  bool persistent() const;  // survives scene loads (set on its root)
  // Destroy() was called on it or an ancestor and the end of the frame has not come yet,
  // or it is being torn down: callbacks meant for a live object should skip it.
  bool destroyPending() const;

 private:
  friend class Engine;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // activeSelf_ of this object and all its ancestors
  bool persistent_ = false;
  bool destroyPending_ = false;    // being torn down now
  bool destroyRequested_ = false;  // Destroy() called, applied at the end of the frame
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
  unsigned long long creationOrder_ = 0;
  size_t slot_ = static_cast<size_t>(-1);  // index in the engine's object list
};

// Removal is recorded now and applied at the end of the frame.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace kl
