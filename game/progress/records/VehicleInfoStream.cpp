/*
 * Reads a vehicles stream in one forward pass, straight from the bytes into records. Run expects
 * header, library, root array with its references, then the records in the order of those
 * references, and the end mark on the last byte. The small readers advance a shared position and
 * return false on a mismatch; nothing rewinds, because a false ends the whole attempt. The first
 * record's member list sets order_, which Values then follows for each record, and ids_ tracks the
 * ids taken so far, so repeated ones are noticed.
 */
#include "game/progress/records/VehicleInfoStream.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "game/progress/records/VehicleInfoCodec.h"
#include "game/progress/records/VehicleInfoFields.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Types.h"

namespace kl {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using Member = VehicleInfoField;
constexpr std::size_t kMembers = kVehicleInfoFieldCount;

// Every failure is "not this form": the caller falls back to the general reader, which
// accepts or refuses the stream with its reason.
class Stream {
 public:
  // The id table is sized by the input, so an id in the stream cannot make it grow: 100 bytes give
  // 116 slots, and ids 1 to 115 can be claimed.
  explicit Stream(std::span<const std::uint8_t> bytes)
      : p_(bytes.data()), end_(bytes.data() + bytes.size()), ids_(bytes.size() + 16, 0) {}

  std::optional<std::vector<VehicleInfo>> Run() {
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0, libraryId = 0, arrayId = 0, length = 0;
    std::string_view library;
    if (!Byte(RecordType::SerializedStreamHeader) || !I32(rootId) || !I32(headerId) || !I32(major) ||
        !I32(minor) || major != 1 || minor != 0)
      return std::nullopt;
    if (!Byte(RecordType::BinaryLibrary) || !I32(libraryId) || !String(library)) return std::nullopt;
    if (!Array(arrayId, length, libraryId) || arrayId != rootId || !Claim(arrayId)) return std::nullopt;
    // Each element is a five-byte reference at least: a claimed length beyond the input
    // is not this form.
    if (static_cast<std::size_t>(length) > Remaining() / 5) return std::nullopt;
    std::vector<std::int32_t> refs(static_cast<std::size_t>(length));
    for (auto& ref : refs)
      if (!Byte(RecordType::MemberReference) || !I32(ref)) return std::nullopt;
    std::vector<VehicleInfo> records;
    records.reserve(refs.size());
    // Zero means no member list has been read yet; it cannot be a real id, because Claim refuses
    // anything below 1.
    std::int32_t layoutId = 0;
    for (std::int32_t ref : refs) {
      std::uint8_t type = 0;
      std::int32_t id = 0;
      // The records must come in the order the array refers to them. An array naming one record
      // twice fails here too, since its id is already claimed.
      if (!U8(type) || !I32(id) || id != ref || !Claim(id)) return std::nullopt;
      // The member list may come once, with the first record. Later records must be the short form
      // that points back to it.
      if (type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes) && layoutId == 0) {
        if (!Layout(libraryId)) return std::nullopt;
        layoutId = id;
      } else if (type == static_cast<std::uint8_t>(RecordType::ClassWithId) && layoutId != 0) {
        std::int32_t meta = 0;
        if (!I32(meta) || meta != layoutId) return std::nullopt;
      } else {
        return std::nullopt;
      }
      if (!Values(records.emplace_back())) return std::nullopt;
    }
    if (!Byte(RecordType::MessageEnd) || p_ != end_) return std::nullopt;
    return records;
  }

 private:
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }
  bool U8(std::uint8_t& v) {
    if (p_ == end_) return false;
    v = *p_++;
    return true;
  }
  bool Byte(RecordType expected) {
    std::uint8_t b = 0;
    return U8(b) && b == static_cast<std::uint8_t>(expected);
  }
  // Reads four bytes, lowest first, whatever the machine's own order: 2C 01 00 00 gives 300.
  bool I32(std::int32_t& v) {
    if (Remaining() < 4) return false;
    std::uint32_t x = static_cast<std::uint32_t>(p_[0]) | static_cast<std::uint32_t>(p_[1]) << 8 |
                      static_cast<std::uint32_t>(p_[2]) << 16 | static_cast<std::uint32_t>(p_[3]) << 24;
    v = static_cast<std::int32_t>(x);
    p_ += 4;
    return true;
  }
  // The length comes first, in groups of seven bits, lowest group first, and a set top bit means
  // another byte follows. AC 02 gives 44 + 2 * 128 = 300. The result is a view into the input, not
  // a copy.
  bool String(std::string_view& out) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      // A fifth byte may add just three bits, which keeps the length within 31, and may not
      // announce a sixth, so the loop ends here at the latest.
      if (!U8(b) || (i == 4 && (b & 0xF8) != 0)) return false;
      length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    // The length is checked before the text is looked at, or the UTF-8 test would read past the
    // end.
    if (length > Remaining() || !nrbf::IsValidUtf8(p_, length)) return false;
    out = {reinterpret_cast<const char*>(p_), length};
    p_ += length;
    return true;
  }
  // Ids are unique in a stream; small positive ones only, as both writers use.
  bool Claim(std::int32_t id) {
    if (id <= 0 || static_cast<std::size_t>(id) >= ids_.size() || ids_[static_cast<std::size_t>(id)] != 0) return false;
    ids_[static_cast<std::size_t>(id)] = 1;
    return true;
  }

  // The root: a single-dimension array of VehicleInfo (or of objects).
  bool Array(std::int32_t& id, std::int32_t& length, std::int32_t libraryId) {
    std::uint8_t type = 0;
    if (!U8(type)) return false;
    // This record form has no element type to check; the class name is checked when the first
    // record's member list is read.
    if (type == static_cast<std::uint8_t>(RecordType::ArraySingleObject)) return I32(id) && I32(length) && length >= 0;
    if (type != static_cast<std::uint8_t>(RecordType::BinaryArray)) return false;
    std::uint8_t shape = 0, element = 0;
    std::int32_t rank = 0;
    if (!I32(id) || !U8(shape) || shape != 0 || !I32(rank) || rank != 1 || !I32(length) || length < 0 || !U8(element))
      return false;
    if (element == static_cast<std::uint8_t>(BinaryType::Object)) return true;
    std::string_view name;
    std::int32_t lib = 0;
    return element == static_cast<std::uint8_t>(BinaryType::Class) && String(name) &&
           name == VehicleInfoCodec::kClassName && I32(lib) && lib == libraryId;
  }

  // The member list of the first record: the names in any order, each typed as the
  // record's field is, in our library. Fixes where each field's value comes.
  bool Layout(std::int32_t libraryId) {
    std::string_view name;
    std::int32_t count = 0;
    if (!String(name) || name != VehicleInfoCodec::kClassName || !I32(count) || count != static_cast<std::int32_t>(kMembers))
      return false;
    std::array<bool, kMembers> seen{};
    for (std::size_t i = 0; i < kMembers; ++i) {
      std::string_view member;
      if (!String(member)) return false;
      std::size_t field = 0;
      while (field < kMembers && member != VehicleInfoFields()[field].name) ++field;
      // With exactly kMembers names, none unknown and none repeated, each field is sure to appear
      // once.
      if (field == kMembers || seen[field]) return false;
      seen[field] = true;
      // Maps a place in the stream to a place in the table: if the stream's first member is Price,
      // order_[0] becomes 15.
      order_[i] = static_cast<std::uint8_t>(field);
    }
    // One check covers the type bytes of the next loop, which reads them without testing for the
    // end.
    if (Remaining() < kMembers) return false;
    for (std::size_t i = 0; i < kMembers; ++i) {
      const PrimitiveType type = VehicleInfoFields()[order_[i]].type;
      const auto expected = type == PrimitiveType::None ? BinaryType::String : BinaryType::Primitive;
      if (*p_++ != static_cast<std::uint8_t>(expected)) return false;
    }
    // The stream gives the kinds of all members first and the primitive types after them. Texts
    // have no entry in this second list, so they are skipped.
    for (std::size_t i = 0; i < kMembers; ++i) {
      const PrimitiveType type = VehicleInfoFields()[order_[i]].type;
      if (type == PrimitiveType::None) continue;
      std::uint8_t prim = 0;
      if (!U8(prim) || prim != static_cast<std::uint8_t>(type)) return false;
    }
    std::int32_t lib = 0;
    return I32(lib) && lib == libraryId;
  }

  // Reads one record's values in the order Layout found. No names or types come with them, so
  // Layout must have succeeded first.
  bool Values(VehicleInfo& info) {
    for (std::size_t i = 0; i < kMembers; ++i) {
      const Member& m = VehicleInfoFields()[order_[i]];
      switch (m.type) {
        case PrimitiveType::None:
          if (!TextValue(info.*m.text)) return false;
          break;
        case PrimitiveType::Single: {
          std::int32_t bits = 0;
          if (!I32(bits)) return false;
          // The four bytes are the float's bit pattern, so they are copied as they are rather than
          // converted from an integer.
          std::memcpy(&(info.*m.single), &bits, 4);
          break;
        }
        case PrimitiveType::Int32:
          if (!I32(info.*m.int32)) return false;
          break;
        default: {  // Boolean
          std::uint8_t b = 0;
          // Any byte other than 0 or 1 is left to the general reader.
          if (!U8(b) || b > 1) return false;
          info.*m.boolean = b == 1;
          break;
        }
      }
    }
    return true;
  }

  // A text member: a new string, a reference to one already read, or null.
  bool TextValue(std::optional<std::string>& out) {
    std::uint8_t type = 0;
    if (!U8(type)) return false;
    switch (static_cast<RecordType>(type)) {
      case RecordType::ObjectNull: out.reset(); return true;
      case RecordType::BinaryObjectString: {
        std::int32_t id = 0;
        std::string_view text;
        if (!I32(id) || !String(text) || !Claim(id)) return false;
        // Claim marked the id as taken; 2 adds that it is a string, so a later reference can tell
        // it from a record or the array.
        ids_[static_cast<std::size_t>(id)] = 2;
        if (strings_.size() <= static_cast<std::size_t>(id)) strings_.resize(static_cast<std::size_t>(id) + 1);
        strings_[static_cast<std::size_t>(id)] = text;
        // The record gets its own copy, while strings_ keeps a view of the input that serves later
        // references during this pass.
        out.emplace(text);
        return true;
      }
      case RecordType::MemberReference: {
        std::int32_t id = 0;
        // The mark 2 is set just before the view is stored, so an id that passes has its entry in
        // strings_.
        if (!I32(id) || id <= 0 || static_cast<std::size_t>(id) >= ids_.size() || ids_[static_cast<std::size_t>(id)] != 2)
          return false;  // not a string read before: the general reader decides
        out.emplace(strings_[static_cast<std::size_t>(id)]);
        return true;
      }
      default: return false;
    }
  }

  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::vector<std::uint8_t> ids_;  // 0 free, 1 taken, 2 taken by a string
  std::vector<std::string_view> strings_;
  std::array<std::uint8_t, kMembers> order_{};
};

}  // namespace

std::optional<std::vector<VehicleInfo>> VehicleInfoStream::Read(std::span<const std::uint8_t> bytes) {
  return Stream(bytes).Run();
}

}  // namespace kl
