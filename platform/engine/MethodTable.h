#pragma once
// The methods of one component class that can be called by name (Invoke, CallByName).
// Built once per class and shared by all its instances; a class's table falls back to
// its base class's, so a derived class can be asked for what its base registered.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kl {

class Component;

class MethodTable {
 public:
  using Method = void (Component::*)();
  struct Entry {
    std::string name;
    Method method = nullptr;
  };

  MethodTable(const MethodTable* base, std::vector<Entry> entries)
      : base_(base), entries_(std::move(entries)) {}
  // The entry registered under `name` here or in a base class's table, or nullptr.
  const Entry* Find(std::string_view name) const;

 private:
  const MethodTable* base_;
  std::vector<Entry> entries_;
};

}  // namespace kl
