#pragma once
// A singleton component base: T derives from GenericSingleton<T>. Instance() finds or
// creates the one copy (a new object is named after the class); the first copy to be
// created registers itself and survives scene loads, and any later copy destroys its
// own object as it is created.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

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
  // The class as it is named in the scenes: "kl::Foo" reads "Foo".
  static std::string ClassName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
  }

  static inline Ref<T> instance;
};

}  // namespace kl
