#include "platform/engine/MethodTable.h"

namespace kl {

const MethodTable::Entry* MethodTable::Find(std::string_view name) const {
  // A handful of names a class: a straight search beats hashing.
  for (const MethodTable* t = this; t; t = t->base_)
    for (const Entry& e : t->entries_)
      if (e.name == name) return &e;
  return nullptr;
}

}  // namespace kl
