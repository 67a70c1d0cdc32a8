#pragma once
// A singleton component base: T derives from GenericSingleton<T>. Instance() finds or
// creates the one copy (a new object is named after the class); the first copy to be
// created registers itself and survives scene loads, and any later copy destroys its
// own object as it is created.
#include <string>
#include <typeinfo>

#include "platform/engine/ClassName.h"
#include "platform/engine/FindOrCreate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

template <class T>
class GenericSingleton : public Component {
 public:
  static T* Instance() { return FindOrCreate(instance, ClassName()); }

  // The creation hook: runs while the component is attached (for a copy placed in a
  // scene, when the scene wakes). A class that extends it calls this first and stops
  // when its object is going.
  void Awake() override {
    if (instance) {
      Destroy(gameObject());
      return;
    }
    instance = static_cast<T*>(this);
    DontDestroyOnLoad(gameObject());
  }

 protected:
  // True when this copy is the registered one (not a duplicate on its way out).
  bool Registered() const { return instance.get() == this; }

 private:
  static std::string ClassName() { return PlainClassName(typeid(T)); }

  static inline Ref<T> instance;
};

}  // namespace kl
