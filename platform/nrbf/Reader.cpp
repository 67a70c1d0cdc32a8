/*
 * Parses one MS-NRBF stream into a Graph: the header, then records up to the end marker, then a
 * check that references resolve. Nested objects are not parsed by recursion; a class with members
 * or a non-empty array of non-primitives pushes a Frame, and Body keeps feeding the frame on top
 * until it is full. Such objects are registered under their id before their contents are read, so
 * members can refer back to an object still being filled. The first failure sets error_ and
 * unwinds through false returns, and the partial graph is dropped.
 */
#include "platform/nrbf/Reader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string>

namespace kl::nrbf {
namespace {

constexpr std::int64_t kMaxArrayLength = std::numeric_limits<std::int32_t>::max();

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
// Returns the length of the sequence at p (0 when invalid) and its code point.
std::size_t DecodeUtf8(const std::uint8_t* p, std::size_t avail, std::uint32_t& cp) {
  if (avail == 0) return 0;
  std::uint8_t b0 = p[0];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t n;
  // The smallest code point that needs n bytes; a result below it is an overlong form.
  std::uint32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (avail < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80, and ED A0 80 to the surrogate 0xD800; both are refused here.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool ValidUtf8(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  // Most texts are ASCII: eight bytes at a time until the first byte with its top bit set.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  // Takes over at the block that held a non-ASCII byte, or at the last seven bytes or fewer, and
  // goes on from character to character to the end.
  while (i < n) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    std::uint32_t cp;
    std::size_t len = DecodeUtf8(p + i, n - i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// One parse of one input, used once because Run moves the graph out. p_ only moves forward, and
// reads check the bytes left before they move it.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes)
      : begin_(bytes.data()), p_(bytes.data()), end_(bytes.data() + bytes.size()),
        denseLimit_(bytes.size() + 16) {
    // Guesses from the input size save most regrowth; they never exceed the input.
    graph_.strings.reserve(bytes.size() / 64);
    graph_.classes.reserve(bytes.size() / 256);
  }

  Result<Graph> Run() {
    // Stops at the first failure, so Validate sees only a graph whose end marker was read.
    if (!Header() || !Body() || !Validate()) return Result<Graph>::Fail(error_);
    return std::move(graph_);
  }

 private:
  // An object still waiting for member or element values.
  struct Frame {
    bool isArray;
    // An index, not a pointer, since graph_.classes and graph_.arrays move their contents as they
    // grow.
    std::uint32_t index;
    // The next slot to fill; the frame is done when this reaches end.
    std::int64_t next;
    std::int64_t end;
  };

  // --- bytes ---------------------------------------------------------------

  [[gnu::cold, gnu::noinline]] bool Fail(std::string reason) {
    error_ = "at byte " + std::to_string(p_ - begin_) + ": " + std::move(reason);
    return false;
  }
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }

  [[gnu::cold, gnu::noinline]] bool Truncated(const char* what) { return Fail(std::string("truncated ") + what); }
  bool Need(std::size_t n, const char* what) {
    if (Remaining() < n) [[unlikely]] return Truncated(what);
    return true;
  }
  bool U8(std::uint8_t& v, const char* what) {
    if (!Need(1, what)) return false;
    v = *p_++;
    return true;
  }
  // Callers have checked that n (1, 2, 4 or 8) bytes remain.
  std::uint64_t LittleEndian(int n) {
    std::uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      switch (n) {
        case 1: v = *p_; break;
        case 2: { std::uint16_t x; std::memcpy(&x, p_, 2); v = x; break; }
        case 4: { std::uint32_t x; std::memcpy(&x, p_, 4); v = x; break; }
        default: std::memcpy(&v, p_, 8); break;
      }
    } else {
      for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p_[i]) << (8 * i);
    }
    p_ += n;
    return v;
  }
  bool I32(std::int32_t& v, const char* what) {
    if (!Need(4, what)) return false;
    // Goes through unsigned 32 bits so the sign comes out right: FF FF FF FF reads as -1.
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(4)));
    return true;
  }
  // For counts and lengths; a negative one would turn into a huge size_t in the callers' casts.
  bool Count(std::int32_t& v, const char* what) {
    if (!I32(v, what)) return false;
    if (v < 0) return Fail(std::string("negative ") + what);
    return true;
  }

  // Reads a length prefix, counted in bytes and not characters, then that much UTF-8. The text is
  // copied, so out does not depend on the input buffer.
  bool String(std::string& out, const char* what) {
    std::uint32_t length = 0;
    if (p_ < end_ && *p_ < 0x80) {
      length = *p_++;  // the usual one-byte prefix
    } else {
      // Also taken when no byte is left, so LongLength reports the truncation.
      if (!LongLength(length, what)) return false;
    }
    if (length > Remaining()) return Fail(std::string("truncated ") + what);
    if (!ValidUtf8(p_, length)) return Fail(std::string("invalid UTF-8 in ") + what);
    out.assign(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    return true;
  }

  // Adds seven bits a byte, low bits first, for as long as the top bit is set: AC 02 gives 44 + (2
  // << 7) = 300. length must come in as 0.
  bool LongLength(std::uint32_t& length, const char* what) {
    for (int i = 0;; ++i) {
      std::uint8_t b;
      if (!U8(b, what)) return false;
      // The fifth byte may supply only bits 28 to 30, which keeps the length within 31 bits. Its
      // top bit must be clear too, so the loop ends here at the latest.
      if (i == 4 && (b & 0xF8) != 0) return Fail(std::string("bad length prefix of ") + what);
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) return true;
    }
  }

  // Fills out with the raw bits of a fixed-size type. Char and Decimal vary in length, so
  // FixedSize gives 0 for them and they are handled apart.
  bool Primitive(PrimitiveType type, Value& out) {
    out = Value::Of(type, 0);
    if (int size = FixedSize(type)) {
      if (!Need(static_cast<std::size_t>(size), "primitive value")) return false;
      out.bits = LittleEndian(size);
      if (type == PrimitiveType::Boolean && out.bits > 1) return Fail("invalid Boolean value");
      return true;
    }
    if (type == PrimitiveType::Char) {
      std::uint32_t cp = 0;
      std::size_t n = DecodeUtf8(p_, Remaining(), cp);
      if (n == 0) return Fail("invalid Char value");
      p_ += n;
      // The code point, not its bytes: E2 82 AC is kept as 0x20AC.
      out.bits = cp;
      return true;
    }
    if (type == PrimitiveType::Decimal) {
      std::string text;
      if (!String(text, "Decimal value")) return false;
      // The text lives in graph_.decimals; bits holds its index, taken before the push.
      out.bits = graph_.decimals.size();
      graph_.decimals.push_back(std::move(text));
      return true;
    }
    return Fail("unsupported primitive type " + std::to_string(static_cast<int>(type)));
  }

  bool PrimitiveTypeByte(PrimitiveType& type) {
    std::uint8_t b;
    if (!U8(b, "primitive type")) return false;
    type = static_cast<PrimitiveType>(b);
    if (!IsPrimitive(type)) return Fail("unsupported primitive type " + std::to_string(b));
    return true;
  }

  // --- stream structure -----------------------------------------------------

  bool Header() {
    std::uint8_t type;
    if (!U8(type, "header")) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      return Fail("stream does not start with a serialization header");
    }
    std::int32_t major, minor;
    // The || chain fixes the order of the fields in the stream: root id, header id, major, minor.
    if (!I32(graph_.rootId, "header") || !I32(graph_.headerId, "header") || !I32(major, "header") ||
        !I32(minor, "header")) {
      return false;
    }
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    return true;
  }

  // Loops instead of recursing, so deep nesting grows stack_ on the heap and not the call stack.
  // When a member is itself an object, the inner frame goes on top, is filled and popped, and the
  // outer one continues where it stopped.
  bool Body() {
    for (;;) {
      if (stack_.empty()) {
        bool ended = false;
        if (!TopLevelRecord(ended)) return false;
        if (ended) return true;
        continue;
      }
      Frame& top = stack_.back();
      if (top.next >= top.end) {
        stack_.pop_back();
        continue;
      }
      // The call may push a frame and reallocate stack_, so top must not be used after it.
      if (!(top.isArray ? NextElement(stack_.size() - 1) : Members())) return false;
    }
  }

  // Reads a record that lies outside any open object. The end marker is accepted only here; inside
  // a member or element it fails as an unexpected type.
  bool TopLevelRecord(bool& ended) {
    std::uint8_t type;
    if (!U8(type, "record")) return false;
    switch (static_cast<RecordType>(type)) {
      case RecordType::MessageEnd: ended = true; return true;
      case RecordType::BinaryLibrary: return Library();
      default: {
        std::int32_t id;
        if (IsObjectRecord(type)) return ObjectRecord(static_cast<RecordType>(type), id);
        return Fail("unexpected record type " + std::to_string(type) + " at top level");
      }
    }
  }

  static bool IsObjectRecord(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  bool Library() {
    std::int32_t id;
    std::string name;
    if (!I32(id, "library") || !String(name, "library name")) return false;
    // Libraries have their own map, so a library and an object may share a number.
    if (!graph_.libraries.emplace(id, std::move(name)).second) {
      return Fail("duplicate library id " + std::to_string(id));
    }
    return true;
  }

  bool KnownLibrary(std::int32_t id) {
    if (graph_.FindLibrary(id)) return true;
    return Fail("library " + std::to_string(id) + " used before its record");
  }

  bool Register(std::int32_t id, Graph::Kind kind, std::size_t index) {
    if (!graph_.Register(id, kind, static_cast<std::uint32_t>(index), denseLimit_)) {
      return Fail("duplicate object id " + std::to_string(id));
    }
    return true;
  }

  // A value record in a member or element slot. nulls is set to the number of
  // null slots it stands for (0 for a non-null value).
  bool ValueRecord(bool inArray, Value& out, std::int64_t& nulls) {
    nulls = 0;
    for (;;) {
      std::uint8_t type;
      if (!U8(type, "value record")) return false;
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          if (!Library()) return false;
          // A library record may stand in front of a value and fills no slot, so reading goes on
          // to the next record.
          continue;
        case RecordType::ObjectNull: out = Value::Null(); nulls = 1; return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!inArray) return Fail("null run outside an array");
          std::int32_t count;
          if (static_cast<RecordType>(type) == RecordType::ObjectNullMultiple) {
            if (!I32(count, "null count")) return false;
          } else {
            std::uint8_t small;
            if (!U8(small, "null count")) return false;
            count = small;
          }
          // Zero is refused because nulls == 0 tells the caller that a non-null value was read.
          if (count <= 0) return Fail("empty null run");
          out = Value::Null();
          nulls = count;
          return true;
        }
        case RecordType::MemberReference: {
          std::int32_t id;
          if (!I32(id, "reference")) return false;
          // An enclosing object is already registered, so a reference back to it does not count as
          // forward.
          if (graph_.KindOf(id) == Graph::Kind::None) forwardRefs_.push_back(id);
          out = Value::Ref(id);
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType prim;
          return PrimitiveTypeByte(prim) && Primitive(prim, out);
        }
        default: {
          if (!IsObjectRecord(type)) {
            return Fail("unexpected record type " + std::to_string(type) + " in a value");
          }
          std::int32_t id;
          // Strings and primitive arrays are read whole here, while a class or another array only
          // opens a frame. Either way the slot keeps just the id.
          if (!ObjectRecord(static_cast<RecordType>(type), id)) return false;
          out = Value::Ref(id);
          return true;
        }
      }
    }
  }

  // Reads the members of the class on top of the stack until it is complete or a
  // member opens an object of its own, whose members come next in the stream.
  bool Members() {
    const std::size_t depth = stack_.size();
    // Field by field: copying the frame whole right after its position was stored
    // stalled on the store.
    const std::uint32_t index = stack_.back().index;
    const std::int64_t first = stack_.back().next;
    const std::int64_t end = stack_.back().end;
    const PrimitiveType* kinds = memberKinds_[graph_.classes[index].layout].data();
    for (std::int64_t member = first; member < end; ++member) {
      // Looked up again for each member, because a nested object may have grown graph_.classes and
      // moved this one.
      auto& members = graph_.classes[index].members;
      PrimitiveType kind = kinds[member];
      // Values are built in their slot or in registers: building one in a local and
      // copying it in stalled on every member.
      if (int size = FixedSize(kind)) {
        if (!Need(static_cast<std::size_t>(size), "primitive value")) return false;
        std::uint64_t bits = LittleEndian(size);
        if (kind == PrimitiveType::Boolean && bits > 1) return Fail("invalid Boolean value");
        members.push_back(Value::Of(kind, bits));
        continue;
      }
      // The slot stays put while a value record adds objects: when graph_.classes grows
      // it moves each members vector, and a move keeps the vector's buffer.
      Value& slot = members.emplace_back();
      std::int64_t nulls;
      if (!(kind != PrimitiveType::None ? Primitive(kind, slot) : ValueRecord(false, slot, nulls))) return false;
      // An object without members pushes no frame, so the loop carries on past it. Otherwise, for
      // members int, object, int, next is saved as 2 and the last int is read once the object is
      // filled.
      if (stack_.size() != depth) {
        stack_[depth - 1].next = member + 1;
        return true;
      }
    }
    stack_[depth - 1].next = end;
    return true;
  }

  // Takes the frame by index, since reading a value can reallocate stack_. One call handles one
  // value, which fills a single slot or a whole run of nulls.
  bool NextElement(std::size_t frameIndex) {
    const std::uint32_t index = stack_[frameIndex].index;
    const std::int64_t at = stack_[frameIndex].next;
    const std::int64_t end = stack_[frameIndex].end;
    // Read straight into a new last slot (it stays put as in Members), given back
    // when the record turns out to be a run of nulls.
    Value& slot = graph_.arrays[index].values.emplace_back();
    std::int64_t nulls;
    if (!ValueRecord(true, slot, nulls)) return false;
    // With length 5 and next at 3, a run of 2 ends the array and a run of 3 is refused.
    if (nulls > end - at) return Fail("null run past the end of the array");
    // Fetched only now, as reading the value may have grown graph_.arrays.
    ArrayObject& array = graph_.arrays[index];
    if (nulls > 0) {
      array.values.pop_back();
      stack_[frameIndex].next += nulls;
      return true;
    }
    stack_[frameIndex].next++;
    // next only rises, so positions stay ascending, as the binary search in ArrayObject::At needs.
    array.positions.push_back(at);
    return true;
  }


  bool ObjectRecord(RecordType type, std::int32_t& id) {
    switch (type) {
      case RecordType::BinaryObjectString: {
        StringObject s;
        if (!I32(s.id, "string record") || !String(s.text, "string")) return false;
        id = s.id;
        graph_.strings.push_back(std::move(s));
        return Register(id, Graph::Kind::String, graph_.strings.size() - 1);
      }
      case RecordType::ClassWithId: {
        std::int32_t metadataId;
        if (!I32(id, "class record") || !I32(metadataId, "class record")) return false;
        // metadataId is the id of an earlier object, not of a layout; the new object shares that
        // object's layout index.
        const ClassObject* meta = graph_.FindClass(metadataId);
        if (!meta) return Fail("class metadata " + std::to_string(metadataId) + " not defined before use");
        return NewClass(id, meta->layout);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ClassRecord(type, id);
      case RecordType::BinaryArray: return BinaryArrayRecord(id);
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return SingleArrayRecord(type, id);
      default: return Fail("not an object record");
    }
  }

  // Reads a class that brings its own layout, in stream order: id, name, member names, member
  // types if typed, then the library id unless it is a system class.
  bool ClassRecord(RecordType type, std::int32_t& id) {
    ClassLayout layout;
    std::int32_t count;
    if (!I32(id, "class record") || !String(layout.name, "class name") || !Count(count, "member count")) {
      return false;
    }
    // Each member name takes at least one byte, so the count cannot outgrow the input.
    if (static_cast<std::size_t>(count) > Remaining()) return Fail("truncated member names");
    layout.memberNames.resize(static_cast<std::size_t>(count));
    for (auto& name : layout.memberNames) {
      if (!String(name, "member name")) return false;
    }
    bool typed = type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
    if (typed && !MemberTypes(static_cast<std::size_t>(count), layout.memberTypes)) return false;
    layout.system = type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    if (!layout.system) {
      if (!I32(layout.libraryId, "library id") || !KnownLibrary(layout.libraryId)) return false;
    }
    // One entry per layout, pushed alongside graph_.layouts so that the same index fits both.
    // Without member types the entries stay None, and the values are then read as records.
    std::vector<PrimitiveType>& kinds = memberKinds_.emplace_back(static_cast<std::size_t>(count), PrimitiveType::None);
    for (std::size_t i = 0; i < layout.memberTypes.size(); ++i) {
      if (layout.memberTypes[i].binary == BinaryType::Primitive) kinds[i] = layout.memberTypes[i].primitive;
    }
    graph_.layouts.push_back(std::move(layout));
    return NewClass(id, static_cast<std::uint32_t>(graph_.layouts.size() - 1));
  }

  bool NewClass(std::int32_t id, std::uint32_t layout) {
    ClassObject object{id, layout, std::pmr::vector<Value>(graph_.MemberArena())};
    std::size_t count = graph_.layouts[layout].memberNames.size();
    // Each member takes at least one byte, so the bytes left cap the reservation; a nine-byte
    // ClassWithId record can name a layout with thousands of members. Reserving once also matters
    // because a monotonic arena does not reuse the buffer a growing vector leaves behind.
    object.members.reserve(std::min(count, Remaining()));
    graph_.classes.push_back(std::move(object));
    std::size_t index = graph_.classes.size() - 1;
    if (!Register(id, Graph::Kind::Class, index)) return false;
    if (count > 0) stack_.push_back(Frame{false, static_cast<std::uint32_t>(index), 0, static_cast<std::int64_t>(count)});
    return true;
  }

  // The kind bytes of all members come first, then the extra information in the same order, hence
  // two loops.
  bool MemberTypes(std::size_t count, std::vector<MemberType>& types) {
    if (!Need(count, "member types")) return false;
    types.resize(count);
    for (auto& t : types) {
      std::uint8_t b = *p_++;
      if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        return Fail("unknown member type " + std::to_string(b));
      }
      t.binary = static_cast<BinaryType>(b);
    }
    for (auto& t : types) {
      if (!AdditionalInfo(t)) return false;
    }
    return true;
  }

  // Reads what follows a kind: a primitive type, a class name, or a class name and library id. The
  // other kinds carry nothing more.
  bool AdditionalInfo(MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: return PrimitiveTypeByte(t.primitive);
      case BinaryType::SystemClass: return String(t.className, "class name");
      case BinaryType::Class:
        return String(t.className, "class name") && I32(t.libraryId, "library id") && KnownLibrary(t.libraryId);
      default: return true;
    }
  }

  bool BinaryArrayRecord(std::int32_t& id) {
    ArrayObject array;
    std::uint8_t shape;
    std::int32_t rank;
    if (!I32(id, "array record") || !U8(shape, "array record") || !Count(rank, "array rank")) return false;
    if (shape > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
      return Fail("unknown array type " + std::to_string(shape));
    }
    array.shape = static_cast<BinaryArrayType>(shape);
    bool offset = array.shape == BinaryArrayType::SingleOffset || array.shape == BinaryArrayType::JaggedOffset ||
                  array.shape == BinaryArrayType::RectangularOffset;
    bool rectangular = array.shape == BinaryArrayType::Rectangular || array.shape == BinaryArrayType::RectangularOffset;
    if (rank < 1 || (!rectangular && rank != 1)) return Fail("bad array rank " + std::to_string(rank));
    std::size_t dims = static_cast<std::size_t>(rank);
    // Checked before the resize, so a claimed rank cannot allocate more than the input backs: an
    // offset array of rank 3 needs 24 bytes here.
    if (!Need(dims * (offset ? 8 : 4), "array lengths")) return false;
    array.length = 1;
    array.lengths.resize(dims);
    for (auto& length : array.lengths) {
      if (!Count(length, "array length")) return false;
      // Checked after every factor: both sides are at most 2147483647, so the 64-bit product
      // cannot overflow. 50000 x 50000 gives 2500000000 and is refused.
      array.length *= length;
      if (array.length > kMaxArrayLength) return Fail("array too large");
    }
    array.lowerBounds.assign(dims, 0);
    if (offset) {
      for (auto& bound : array.lowerBounds) {
        if (!I32(bound, "array lower bound")) return false;
      }
    }
    std::uint8_t element;
    if (!U8(element, "array element type")) return false;
    if (element > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
      return Fail("unknown element type " + std::to_string(element));
    }
    array.element.binary = static_cast<BinaryType>(element);
    if (!AdditionalInfo(array.element)) return false;
    array.id = id;
    return NewArray(std::move(array));
  }

  // The short forms: one dimension starting at 0, with the element type implied by the record,
  // except that primitives name theirs.
  bool SingleArrayRecord(RecordType type, std::int32_t& id) {
    ArrayObject array;
    std::int32_t length;
    if (!I32(id, "array record") || !Count(length, "array length")) return false;
    array.id = id;
    array.lengths = {length};
    array.lowerBounds = {0};
    array.length = length;
    if (type == RecordType::ArraySinglePrimitive) {
      array.element.binary = BinaryType::Primitive;
      if (!PrimitiveTypeByte(array.element.primitive)) return false;
    } else {
      array.element.binary = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
    }
    return NewArray(std::move(array));
  }

  // Primitive elements follow directly and are read here. Others are records that may open
  // objects, so they go through a frame, and nothing is allocated up front for the claimed length.
  bool NewArray(ArrayObject array) {
    std::int32_t id = array.id;
    std::int64_t length = array.length;
    bool primitive = array.element.binary == BinaryType::Primitive;
    if (primitive) {
      // Every primitive takes at least one byte: a claimed length beyond the input is refused
      // before anything is allocated for it.
      PrimitiveType type = array.element.primitive;
      // Char and Decimal have no fixed size, and their shortest form is one byte.
      std::int64_t minSize = FixedSize(type) ? FixedSize(type) : 1;
      // Divides rather than multiplies: with 100 bytes left and 8-byte elements, at most 12 fit.
      if (length > static_cast<std::int64_t>(Remaining()) / minSize) return Fail("truncated primitive array");
      array.values.resize(static_cast<std::size_t>(length));
      array.positions.resize(static_cast<std::size_t>(length));
      for (std::int64_t i = 0; i < length; ++i) {
        array.positions[static_cast<std::size_t>(i)] = i;
        if (!Primitive(type, array.values[static_cast<std::size_t>(i)])) return false;
      }
    }
    graph_.arrays.push_back(std::move(array));
    std::size_t index = graph_.arrays.size() - 1;
    if (!Register(id, Graph::Kind::Array, index)) return false;
    if (!primitive && length > 0) stack_.push_back(Frame{true, static_cast<std::uint32_t>(index), 0, length});
    return true;
  }

  // --- after MessageEnd -----------------------------------------------------

  bool Validate() {
    if (p_ != end_) return Fail("bytes after the end of the message");
    // Every other reference named an object that existed when it was read.
    for (std::int32_t id : forwardRefs_) {
      if (graph_.KindOf(id) == Graph::Kind::None) {
        error_ = "reference to missing object " + std::to_string(id);
        return false;
      }
    }
    // The root may be a class, an array or a string, but it must exist.
    if (graph_.KindOf(graph_.rootId) == Graph::Kind::None) {
      error_ = "root object " + std::to_string(graph_.rootId) + " missing";
      return false;
    }
    return true;
  }

  const std::uint8_t* begin_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::size_t denseLimit_;
  Graph graph_;
  // Per layout, each member's primitive type, or None where a value record is expected;
  // the inner buffers stay put when the outer vector grows.
  std::vector<std::vector<PrimitiveType>> memberKinds_;
  // References to ids not yet seen when they were read; all must exist by the end.
  std::vector<std::int32_t> forwardRefs_;
  // Open objects, outermost first; the last one is being filled.
  std::vector<Frame> stack_;
  std::string error_;
};

}  // namespace

// The graph owns copies of the texts and values, so bytes need only live for this call.
Result<Graph> Reader::Read(std::span<const std::uint8_t> bytes) { return Parser(bytes).Run(); }

bool IsValidUtf8(const std::uint8_t* p, std::size_t n) { return ValidUtf8(p, n); }

}  // namespace kl::nrbf
