#pragma once
// The object graph of one MS-NRBF stream as the reader found it. Objects are
// addressed by their stream ids and hold ids, not pointers, so cyclic or shared
// graphs are plain data; whoever walks the graph decides what a cycle means.
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/Types.h"

namespace kl::nrbf {

// Class metadata, shared by every object written with ClassWithId after it.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;  // empty when the record carried no types
  std::int32_t libraryId = 0;           // 0 for system classes
  bool system = false;

  // Position of a member in the stream's member order, or -1.
  int MemberIndex(std::string_view member) const;
};

struct ClassObject {
  std::int32_t id = 0;
  std::uint32_t layout = 0;  // index into Graph::layouts
  std::pmr::vector<Value> members;  // in the layout's member order; from the graph's arena
};
// The reader fills a member in place while nested objects are appended to
// Graph::classes; that relies on growth moving, not copying, the members.
static_assert(std::is_nothrow_move_constructible_v<ClassObject>);

// Any array record. Only non-null elements are stored, with their flat positions,
// because one null-run record may stand for two billion elements.
struct ArrayObject {
  std::int32_t id = 0;
  BinaryArrayType shape = BinaryArrayType::Single;
  std::vector<std::int32_t> lengths;
  std::vector<std::int32_t> lowerBounds;  // zeros unless an offset shape
  MemberType element;
  std::int64_t length = 0;  // product of lengths
  std::vector<std::int64_t> positions;
  std::vector<Value> values;

  Value At(std::int64_t flatIndex) const;
};
static_assert(std::is_nothrow_move_constructible_v<ArrayObject>);  // as for ClassObject

struct StringObject {
  std::int32_t id = 0;
  std::string text;  // valid UTF-8
};

class Graph {
  // Declared first so that it outlives the objects whose members it holds. One arena
  // instead of an allocation per object: a catalogue has thousands of them.
  std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_ =
      std::make_unique<std::pmr::monotonic_buffer_resource>();

 public:
  enum class Kind : std::uint8_t { None, Class, Array, String };

  Graph() = default;
  Graph(Graph&&) = default;
  // Assigning would release the arena before the members held in it.
  Graph& operator=(Graph&&) = delete;

  std::int32_t rootId = 0;
  std::int32_t headerId = 0;
  std::unordered_map<std::int32_t, std::string> libraries;
  std::vector<ClassLayout> layouts;
  std::vector<ClassObject> classes;
  std::vector<ArrayObject> arrays;
  std::vector<StringObject> strings;
  std::vector<std::string> decimals;  // texts of Decimal values

  Kind KindOf(std::int32_t id) const;
  const ClassObject* FindClass(std::int32_t id) const;
  const ArrayObject* FindArray(std::int32_t id) const;
  const StringObject* FindString(std::int32_t id) const;
  const std::string* FindLibrary(std::int32_t id) const;
  const ClassLayout& LayoutOf(const ClassObject& object) const { return layouts[object.layout]; }
  // Where the members of a new ClassObject are to be allocated.
  std::pmr::memory_resource* MemberArena() const { return arena_.get(); }

  // Registers an object already appended to its vector; false when the id is taken.
  // Ids up to denseLimit live in a flat table (the usual small consecutive ids),
  // others in a map, so a hostile id never sizes an allocation.
  bool Register(std::int32_t id, Kind kind, std::uint32_t index, std::size_t denseLimit);

 private:
  struct Slot {
    Kind kind = Kind::None;
    std::uint32_t index = 0;
  };
  Slot Lookup(std::int32_t id) const;

  std::vector<Slot> dense_;
  std::unordered_map<std::int32_t, Slot> sparse_;
};

}  // namespace kl::nrbf
