/*
 * Encodes MS-NRBF records into one growing byte buffer, front to back. Most methods write a single
 * record or its header, so the caller must follow a class or array header with exactly the values
 * it announced, in order. Text works at a higher level: it picks the id itself and writes a string
 * in full the first time, then as a reference. Its hash table keeps offsets into the output rather
 * than copies of the texts, so the table and the buffer live and end together in Take.
 */
#include "platform/nrbf/Writer.h"

#include <algorithm>
#include <cstring>

namespace kl::nrbf {

namespace {

// Eight bytes per step: the texts are short and a byte-wise hash was a third of the
// time spent saving. Only ever compared within one process.
std::uint64_t HashText(std::string_view s) {
  constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
  // Seeding with the length separates texts whose tails load the same bits, such as "a" and "aa".
  std::uint64_t h = s.size() * k;
  const char* p = s.data();
  std::size_t n = s.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * k;
    h ^= h >> 32;
  }
  // The tail in at most two loads that may overlap, never past the text: gathering it
  // byte by byte on the stack stalled the load that follows.
  std::uint64_t tail = 0;
  // With 5 bytes left, lo takes bytes 0 to 3 and hi bytes 1 to 4.
  if (n >= 4) {
    std::uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    tail = (static_cast<std::uint64_t>(hi) << 32) | lo;
  } else if (n > 0) {
    auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
    // Covers 1 to 3 bytes without a branch: one byte is used three times, two give 0, 1, 1 and
    // three give 0, 1, 2.
    tail = (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1);
  }
  h = (h ^ tail) * k;
  h ^= h >> 29;
  h *= k;
  return h ^ (h >> 32);
}

}  // namespace

// The size of out_ is the room available, while size_ counts the bytes written. At least doubling
// keeps the copying cheap over many small appends.
void Writer::Reserve(std::size_t n) {
  if (n > out_.size()) out_.resize(std::max(n, out_.size() * 2));
}

// Trims the spare room before handing the buffer over. The text table must be emptied too, as its
// offsets refer to the bytes that leave.
std::vector<std::uint8_t> Writer::Take() {
  out_.resize(size_);
  size_ = 0;
  texts_.clear();
  textCount_ = 0;
  return std::move(out_);
}

// The length prefix counts bytes, seven bits at a time with the lowest first, and the high bit
// marks that more follow. 300 becomes AC 02; an empty text still writes a single 00, which is why
// the loop tests at the end.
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
  // Format version, major 1 and then minor 0.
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

// Only these four kinds carry extra data; the others are fully told by their type byte and must
// add nothing.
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

// Two passes, because the format puts all type bytes ahead of all additional data. An Int32 member
// followed by a String member gives 00 01 08, not 00 08 01.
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

// Borrows names and types from the class record whose object id is metadataId, so that record has
// to come earlier in the stream.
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
  // The rank. Lengths, and lower bounds where present, carry no count of their own, so lowerBounds
  // needs one entry per dimension.
  I32(static_cast<std::int32_t>(lengths.size()));
  for (auto length : lengths) I32(length);
  // Bounds passed with any other shape are ignored.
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

// Picks the shortest form: 255 nulls fit the one-byte count, 256 need the four-byte one.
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
  // Must come before FindText: growing would invalidate the slot reference, and the probe needs a
  // free slot to stop at. An empty table also passes this test and gets its first 64 slots.
  if (textCount_ * 2 >= texts_.size()) GrowTexts();
  std::uint64_t hash = HashText(*text);
  TextSlot& slot = FindText(*text, hash);
  if (slot.offset != TextSlot::kEmpty) {
    Reference(slot.id);
    return;
  }
  slot.hash = hash;
  slot.id = nextId_++;
  slot.length = static_cast<std::uint32_t>(text->size());
  ++textCount_;
  Record(RecordType::BinaryObjectString);
  I32(slot.id);
  String(*text);
  // Set last, once the length prefix and text are out, so it points at the first text byte. It
  // also marks the slot as taken.
  slot.offset = size_ - text->size();
}

// Returns the slot holding this text, or the free slot where it belongs. The mask works only for a
// non-empty table whose size is a power of two.
Writer::TextSlot& Writer::FindText(std::string_view text, std::uint64_t hash) {
  std::size_t mask = texts_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
    TextSlot& slot = texts_[i];
    if (slot.offset == TextSlot::kEmpty) return slot;
    // Hash and length weed out nearly all mismatches; the bytes already written decide, so they
    // must stay unchanged.
    if (slot.hash == hash && slot.length == text.size() &&
        std::memcmp(out_.data() + slot.offset, text.data(), text.size()) == 0) {
      return slot;
    }
  }
}

// Keeps the table at most half full for n texts and never shrinks it: 100 texts take 256 slots.
void Writer::ReserveTexts(std::size_t n) {
  std::size_t slots = texts_.empty() ? 64 : texts_.size();
  while (slots < n * 2) slots *= 2;
  if (slots > texts_.size()) Rehash(slots);
}

void Writer::GrowTexts() { Rehash(texts_.empty() ? 64 : texts_.size() * 2); }

void Writer::Rehash(std::size_t slots) {
  std::vector<TextSlot> old = std::move(texts_);
  texts_.assign(slots, TextSlot{});
  std::size_t mask = texts_.size() - 1;
  // Every remembered text is distinct, so each needs only a free slot.
  for (const TextSlot& slot : old) {
    if (slot.offset == TextSlot::kEmpty) continue;
    // The stored hash gives the new place without reading the text again.
    std::size_t i = static_cast<std::size_t>(slot.hash) & mask;
    while (texts_[i].offset != TextSlot::kEmpty) i = (i + 1) & mask;
    texts_[i] = slot;
  }
}

}  // namespace kl::nrbf
