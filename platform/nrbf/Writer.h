#pragma once
// Writes MS-NRBF records in exactly the order and with exactly the ids the caller
// gives; the caller owns the layout of the graph. The one policy kept here is
// that a text is written once per stream and referenced after that.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Graph.h"
#include "platform/nrbf/Types.h"

namespace kl::nrbf {

class Writer {
 public:
  void Header(std::int32_t rootId, std::int32_t headerId = -1);
  void Library(std::int32_t id, std::string_view name);

  // Class records. The typed forms take the layout's memberTypes; the untyped
  // forms ignore them, and every member value must then be a record.
  void ClassWithMembersAndTypes(std::int32_t id, const ClassLayout& layout, std::int32_t libraryId);
  void SystemClassWithMembersAndTypes(std::int32_t id, const ClassLayout& layout);
  void ClassWithMembers(std::int32_t id, const ClassLayout& layout, std::int32_t libraryId);
  void SystemClassWithMembers(std::int32_t id, const ClassLayout& layout);
  void ClassWithId(std::int32_t id, std::int32_t metadataId);

  // lowerBounds is written only for the offset shapes.
  void BinaryArray(std::int32_t id, BinaryArrayType shape, std::span<const std::int32_t> lengths,
                   std::span<const std::int32_t> lowerBounds, const MemberType& element);
  void ArraySingleObject(std::int32_t id, std::int32_t length);
  void ArraySingleString(std::int32_t id, std::int32_t length);
  // Followed by `length` calls of Raw().
  void ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type);

  void ObjectString(std::int32_t id, std::string_view text);
  void Reference(std::int32_t id) {
    Record(RecordType::MemberReference);
    I32(id);
  }
  void Null() { Record(RecordType::ObjectNull); }
  // A run of nulls in an array, in the shortest record form.
  void NullRun(std::int32_t count);
  void PrimitiveTyped(const Value& v);
  // A primitive without a record header, as members of typed classes are written.
  // A Decimal's bits index a text the writer cannot see: use RawDecimal for it.
  void Raw(const Value& v) {
    if (int size = FixedSize(v.type)) {
      LittleEndian(v.bits, size);
    } else if (v.type == PrimitiveType::Char) {
      RawChar(static_cast<std::uint32_t>(v.bits));
    }
  }
  void RawDecimal(std::string_view text) { String(text); }
  void MessageEnd();

  // Ids handed out by Text() start here.
  void SetNextId(std::int32_t id) { nextId_ = id; }
  std::int32_t NextId() const { return nextId_; }
  // A text member: ObjectNull for no text, a reference when the same text was
  // already written by Text() in this stream, else a string record with the next id.
  void Text(const std::optional<std::string>& text);

  std::span<const std::uint8_t> bytes() const { return {out_.data(), size_}; }
  // Hands over the stream and starts a new one: texts already written are forgotten.
  std::vector<std::uint8_t> Take();
  void Reserve(std::size_t n);
  // Room for this many distinct texts before the text table has to grow.
  void ReserveTexts(std::size_t n);

 private:
  // Open addressing over small slots that point at the text's bytes already written
  // into the output, so remembering a text copies nothing and allocates nothing;
  // saving ten thousand records meets about a hundred thousand texts.
  struct TextSlot {
    static constexpr std::size_t kEmpty = ~std::size_t{0};
    std::uint64_t hash = 0;
    std::size_t offset = kEmpty;  // of the text's bytes in out_
    std::uint32_t length = 0;
    std::int32_t id = 0;
  };
  TextSlot& FindText(std::string_view text, std::uint64_t hash);
  void GrowTexts();
  void Rehash(std::size_t slots);

  // The buffer grows ahead of size_, so most writes are a bounds test and a copy.
  std::uint8_t* Grab(std::size_t n) {
    if (out_.size() - size_ < n) Reserve(size_ + n);
    std::uint8_t* p = out_.data() + size_;
    size_ += n;
    return p;
  }
  void U8(std::uint8_t v) { *Grab(1) = v; }
  void Append(const std::uint8_t* p, std::size_t n) {
    if (n) std::memcpy(Grab(n), p, n);
  }
  void Record(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
  void LittleEndian(std::uint64_t v, int n) {
    std::uint8_t* p = Grab(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void RawChar(std::uint32_t codePoint);
  void I32(std::int32_t v) { LittleEndian(static_cast<std::uint32_t>(v), 4); }
  void String(std::string_view s);
  void ClassInfo(std::int32_t id, const ClassLayout& layout);
  void MemberTypeInfo(const ClassLayout& layout);
  void AdditionalInfo(const MemberType& t);

  std::vector<std::uint8_t> out_;
  std::size_t size_ = 0;
  std::int32_t nextId_ = 1;
  std::vector<TextSlot> texts_;
  std::size_t textCount_ = 0;
};

}  // namespace kl::nrbf
