/*
 * Keeps the tree of scene objects and their components, and passes creation, activation,
 * reparenting and removal on to the current Engine. Parent and child links are raw pointers held
 * on both sides, so SetParent updates both before the engine hears of the move. Lookups such as
 * root, Find and HierarchyPath simply walk those links and rely on them never forming a loop.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto* object = new GameObject(std::move(name));
  Engine::Current().Adopt(object, parent);
  return object;
}

void GameObject::SetActive(bool active) {
  // Compares the object's own flag, not activeInHierarchy_, so repeating a value does not notify
  // the engine again.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().OnActiveChanged(this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

bool GameObject::destroyPending() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroyPending_ || o->destroyRequested_) return true;
  return false;
}

GameObject* GameObject::GetChild(size_t index) const {
  if (index >= children_.size()) {
    LogError("GetChild: index " + std::to_string(index) + " out of range for '" + name_ + "'");
    return nullptr;
  }
  return children_[index];
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent. Meeting this object would close a loop, and the upward walks in
  // root() and persistent() would never end. A null parent skips the walk and makes the object a
  // root.
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      LogError("SetParent: '" + name_ + "' cannot become a child of its own descendant");
      return;
    }
  }
  // The world pose has to be read while the old parent is still linked.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  GameObject* old = parent_;
  if (old) {
    auto& siblings = old->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.Invalidate();
  if (worldPositionStays) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // Local scale is world scale over parent scale: 6 under a parent of 2 gives 3. A zero parent
    // axis keeps the world value instead of dividing by zero.
    Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::One();
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.setLocalScale({safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)});
  }
  Engine::Current().OnParentChanged(this, old);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  // For "Panel/Button" the first pass matches "Panel" among direct children and leaves "Button"
  // for the second. The first sibling with a matching name wins, with no return to later ones if
  // the rest fails. An empty path gives this object itself.
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* child : at->children_) {
      if (child->name_ == part && !child->destroyPending_) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::HierarchyPath() const {
  return parent_ ? parent_->HierarchyPath() + "/" + name_ : name_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner is set before OnAttached, because a component's GetComponent returns null without
  // one. The raw pointer stays valid after the move, as the object itself does not move.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  Engine::Current().OnAttached(raw);
}

void Destroy(GameObject* object, float delay) {
  if (object) Engine::Current().RequestDestroy(object, delay);
}

void Destroy(Component* component) {
  if (component) Engine::Current().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) Engine::Current().MarkPersistent(object);
}

}  // namespace kl
