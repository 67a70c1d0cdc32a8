#pragma once
// The enumerations and small value types of the .NET binary object stream
// (MS-NRBF), shared by the reader, the writer and the graph they exchange.
#include <bit>
#include <cstdint>
#include <string>

namespace kl::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// 4 is unused by the format and 17/18 (Null, String) never carry a value in a
// member, so none of them is accepted as a primitive value.
enum class PrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The declared type of a class member or array element. className and libraryId
// are used by Class (and className alone by SystemClass); primitive by Primitive
// and PrimitiveArray.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;
  std::string className;
  std::int32_t libraryId = 0;

  static MemberType Of(BinaryType b) { return MemberType{b, PrimitiveType::None, {}, 0}; }
  static MemberType Of(PrimitiveType p) { return MemberType{BinaryType::Primitive, p, {}, 0}; }
  static MemberType OfClass(std::string name, std::int32_t library) {
    return MemberType{BinaryType::Class, PrimitiveType::None, std::move(name), library};
  }
  bool operator==(const MemberType&) const = default;
};

// One member or element value: null, a primitive held as its raw little-endian
// bits (a Char holds its code point, a Decimal an index into Graph::decimals),
// or a reference to an object id.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  std::uint64_t bits = 0;

  static Value Null() { return {}; }
  static Value Ref(std::int32_t id) {
    return {Kind::Reference, PrimitiveType::None, static_cast<std::uint32_t>(id)};
  }
  static Value Of(PrimitiveType t, std::uint64_t raw) { return {Kind::Primitive, t, raw}; }
  static Value Boolean(bool b) { return Of(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(std::int32_t v) { return Of(PrimitiveType::Int32, static_cast<std::uint32_t>(v)); }
  static Value Single(float f) { return Of(PrimitiveType::Single, std::bit_cast<std::uint32_t>(f)); }
  static Value Double(double d) { return Of(PrimitiveType::Double, std::bit_cast<std::uint64_t>(d)); }

  bool IsNull() const { return kind == Kind::Null; }
  bool IsRef() const { return kind == Kind::Reference; }
  bool Is(PrimitiveType t) const { return kind == Kind::Primitive && type == t; }
  std::int32_t RefId() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  bool AsBoolean() const { return bits != 0; }
  std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
  std::int64_t AsInt64() const { return static_cast<std::int64_t>(bits); }
  float AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bits)); }
  double AsDouble() const { return std::bit_cast<double>(bits); }
  bool operator==(const Value&) const = default;
};

// Encoded size of a fixed-size primitive; 0 for Char and Decimal, whose size
// depends on their content, and for values that are not primitives.
constexpr int FixedSize(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
  }
}

constexpr bool IsPrimitive(PrimitiveType t) {
  return FixedSize(t) != 0 || t == PrimitiveType::Char || t == PrimitiveType::Decimal;
}

}  // namespace kl::nrbf
