/*
 * Stores objects by stream id and finds them again. Register notes which vector holds an object
 * and at what index, in a flat table for small ids and in a map for the rest. Lookup tries them in
 * that order, and FindClass, FindArray and FindString return a pointer, or null when the kind
 * differs. Those pointers last only until the vector behind them grows.
 */
#include "platform/nrbf/Graph.h"

#include <algorithm>

namespace kl::nrbf {

int ClassLayout::MemberIndex(std::string_view member) const {
  for (std::size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == member) return static_cast<int>(i);
  }
  return -1;
}

Value ArrayObject::At(std::int64_t flatIndex) const {
  // Needs positions in ascending order; a gap or an index past the end reads as null.
  auto it = std::lower_bound(positions.begin(), positions.end(), flatIndex);
  if (it == positions.end() || *it != flatIndex) return Value::Null();
  return values[static_cast<std::size_t>(it - positions.begin())];
}

bool Graph::Register(std::int32_t id, Kind kind, std::uint32_t index, std::size_t denseLimit) {
  if (id > 0 && static_cast<std::size_t>(id) <= denseLimit) {
    auto at = static_cast<std::size_t>(id);
    // Grows at least twofold: size 9 and id 12 give 18 slots.
    if (dense_.size() <= at) dense_.resize(std::max(at + 1, dense_.size() * 2));
    if (dense_[at].kind != Kind::None) return false;
    dense_[at] = Slot{kind, index};
    return true;
  }
  return sparse_.emplace(id, Slot{kind, index}).second;
}

Graph::Slot Graph::Lookup(std::int32_t id) const {
  // Doubling can take the table past denseLimit, so an empty slot here may belong to an id kept in
  // sparse_.
  if (id > 0 && static_cast<std::size_t>(id) < dense_.size() && dense_[static_cast<std::size_t>(id)].kind != Kind::None) {
    return dense_[static_cast<std::size_t>(id)];
  }
  auto it = sparse_.find(id);
  return it == sparse_.end() ? Slot{} : it->second;
}

Graph::Kind Graph::KindOf(std::int32_t id) const { return Lookup(id).kind; }

const ClassObject* Graph::FindClass(std::int32_t id) const {
  Slot s = Lookup(id);
  return s.kind == Kind::Class ? &classes[s.index] : nullptr;
}

const ArrayObject* Graph::FindArray(std::int32_t id) const {
  Slot s = Lookup(id);
  return s.kind == Kind::Array ? &arrays[s.index] : nullptr;
}

const StringObject* Graph::FindString(std::int32_t id) const {
  Slot s = Lookup(id);
  return s.kind == Kind::String ? &strings[s.index] : nullptr;
}

const std::string* Graph::FindLibrary(std::int32_t id) const {
  auto it = libraries.find(id);
  return it == libraries.end() ? nullptr : &it->second;
}

}  // namespace kl::nrbf
