#include "platform/nrbf/Writer.h"

#include <algorithm>

namespace kl::nrbf {

namespace {

// FNV-1a: short texts, and inline where the library hash is a call per text.
std::size_t HashText(std::string_view s) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

void Writer::Reserve(std::size_t n) {
  if (n > out_.size()) out_.resize(std::max(n, out_.size() * 2));
}

std::vector<std::uint8_t> Writer::Take() {
  out_.resize(size_);
  size_ = 0;
  return std::move(out_);
}



void Writer::String(std::string_view s) {
  auto length = static_cast<std::uint32_t>(s.size());
  do {
    std::uint8_t b = length & 0x7F;
    length >>= 7;
    U8(length ? (b | 0x80) : b);
  } while (length);
  Append(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

void Writer::Header(std::int32_t rootId, std::int32_t headerId) {
  Record(RecordType::SerializedStreamHeader);
  I32(rootId);
  I32(headerId);
  I32(1);
  I32(0);
}

void Writer::Library(std::int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  I32(id);
  String(name);
}

void Writer::ClassInfo(std::int32_t id, const ClassLayout& layout) {
  I32(id);
  String(layout.name);
  I32(static_cast<std::int32_t>(layout.memberNames.size()));
  for (const auto& name : layout.memberNames) String(name);
}

void Writer::AdditionalInfo(const MemberType& t) {
  switch (t.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(t.primitive)); break;
    case BinaryType::SystemClass: String(t.className); break;
    case BinaryType::Class:
      String(t.className);
      I32(t.libraryId);
      break;
    default: break;
  }
}

void Writer::MemberTypeInfo(const ClassLayout& layout) {
  for (const auto& t : layout.memberTypes) U8(static_cast<std::uint8_t>(t.binary));
  for (const auto& t : layout.memberTypes) AdditionalInfo(t);
}

void Writer::ClassWithMembersAndTypes(std::int32_t id, const ClassLayout& layout, std::int32_t libraryId) {
  Record(RecordType::ClassWithMembersAndTypes);
  ClassInfo(id, layout);
  MemberTypeInfo(layout);
  I32(libraryId);
}

void Writer::SystemClassWithMembersAndTypes(std::int32_t id, const ClassLayout& layout) {
  Record(RecordType::SystemClassWithMembersAndTypes);
  ClassInfo(id, layout);
  MemberTypeInfo(layout);
}

void Writer::ClassWithMembers(std::int32_t id, const ClassLayout& layout, std::int32_t libraryId) {
  Record(RecordType::ClassWithMembers);
  ClassInfo(id, layout);
  I32(libraryId);
}

void Writer::SystemClassWithMembers(std::int32_t id, const ClassLayout& layout) {
  Record(RecordType::SystemClassWithMembers);
  ClassInfo(id, layout);
}

void Writer::ClassWithId(std::int32_t id, std::int32_t metadataId) {
  Record(RecordType::ClassWithId);
  I32(id);
  I32(metadataId);
}

void Writer::BinaryArray(std::int32_t id, BinaryArrayType shape, std::span<const std::int32_t> lengths,
                         std::span<const std::int32_t> lowerBounds, const MemberType& element) {
  Record(RecordType::BinaryArray);
  I32(id);
  U8(static_cast<std::uint8_t>(shape));
  I32(static_cast<std::int32_t>(lengths.size()));
  for (auto length : lengths) I32(length);
  if (shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
      shape == BinaryArrayType::RectangularOffset) {
    for (auto bound : lowerBounds) I32(bound);
  }
  U8(static_cast<std::uint8_t>(element.binary));
  AdditionalInfo(element);
}

void Writer::ArraySingleObject(std::int32_t id, std::int32_t length) {
  Record(RecordType::ArraySingleObject);
  I32(id);
  I32(length);
}

void Writer::ArraySingleString(std::int32_t id, std::int32_t length) {
  Record(RecordType::ArraySingleString);
  I32(id);
  I32(length);
}

void Writer::ArraySinglePrimitive(std::int32_t id, std::int32_t length, PrimitiveType type) {
  Record(RecordType::ArraySinglePrimitive);
  I32(id);
  I32(length);
  U8(static_cast<std::uint8_t>(type));
}

void Writer::ObjectString(std::int32_t id, std::string_view text) {
  Record(RecordType::BinaryObjectString);
  I32(id);
  String(text);
}

void Writer::NullRun(std::int32_t count) {
  if (count == 1) {
    Null();
  } else if (count < 256) {
    Record(RecordType::ObjectNullMultiple256);
    U8(static_cast<std::uint8_t>(count));
  } else {
    Record(RecordType::ObjectNullMultiple);
    I32(count);
  }
}

void Writer::PrimitiveTyped(const Value& v) {
  Record(RecordType::MemberPrimitiveTyped);
  U8(static_cast<std::uint8_t>(v.type));
  Raw(v);
}

// UTF-8 of one code point.
void Writer::RawChar(std::uint32_t cp) {
  if (cp < 0x80) {
    U8(static_cast<std::uint8_t>(cp));
  } else if (cp < 0x800) {
    U8(static_cast<std::uint8_t>(0xC0 | (cp >> 6)));
    U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    U8(static_cast<std::uint8_t>(0xE0 | (cp >> 12)));
    U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
    U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
  } else {
    U8(static_cast<std::uint8_t>(0xF0 | (cp >> 18)));
    U8(static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
    U8(static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
    U8(static_cast<std::uint8_t>(0x80 | (cp & 0x3F)));
  }
}

void Writer::MessageEnd() { Record(RecordType::MessageEnd); }

void Writer::Text(const std::optional<std::string>& text) {
  if (!text) {
    Null();
    return;
  }
  if (textCount_ * 2 >= texts_.size()) GrowTexts();
  std::size_t hash = HashText(*text);
  TextSlot& slot = FindText(*text, hash);
  if (slot.used) {
    Reference(slot.id);
    return;
  }
  slot = TextSlot{hash, *text, nextId_++, true};
  ++textCount_;
  ObjectString(slot.id, *text);
}

Writer::TextSlot& Writer::FindText(std::string_view text, std::size_t hash) {
  std::size_t mask = texts_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    TextSlot& slot = texts_[i];
    if (!slot.used || (slot.hash == hash && slot.text == text)) return slot;
  }
}

void Writer::GrowTexts() {
  std::vector<TextSlot> old = std::move(texts_);
  texts_.assign(old.empty() ? 64 : old.size() * 2, TextSlot{});
  for (TextSlot& slot : old) {
    if (slot.used) FindText(slot.text, slot.hash) = std::move(slot);
  }
}

}  // namespace kl::nrbf
