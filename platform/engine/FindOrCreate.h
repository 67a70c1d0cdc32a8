#pragma once
// The class-level find-or-create access of the game's singletons: the stored instance
// while it lives, else the first live one in the loaded scenes, else a new component
// on a new object with the given name. Whether the object survives scene loads is
// each singleton's own rule.
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace kl {

template <class T>
T* FindOrCreate(Ref<T>& instance, std::string_view objectName) {
  if (T* live = instance.get()) return live;
  T* found = FindObjectOfType<T>();
  if (!found) found = GameObject::Create(std::string(objectName))->AddComponent<T>();
  instance = found;
  return found;
}

}  // namespace kl
