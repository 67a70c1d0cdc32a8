/*
 * Turns the vehicle catalogue into an MS-NRBF stream and back, guided both ways by the field table
 * at the end, which ties each member's name and stream type to its place in VehicleInfo. Encode
 * writes the header, the library, an array of references and then the records, the first carrying
 * the member list that the others point back to. Decode tries the direct reader first and falls
 * back to DecodeGraph, which finds members by name, so their order in the file is free. Decoding
 * is all or nothing: one bad element fails the whole call.
 */
#include "game/progress/records/VehicleInfoCodec.h"

#include <array>
#include <string>
#include <optional>

#include "game/progress/records/VehicleInfoFields.h"
#include "game/progress/records/VehicleInfoStream.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace kl {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::Value;
using Text = std::optional<std::string>;

constexpr std::int32_t kArrayId = 1;
constexpr std::int32_t kLibraryId = 2;
// Records are numbered upwards from here, so record i has id 3 + i, clear of the array's and the
// library's ids.
constexpr std::int32_t kFirstRecordId = 3;

using Field = VehicleInfoField;
constexpr std::size_t kFieldCount = kVehicleInfoFieldCount;
const std::array<Field, kFieldCount>& Fields() { return VehicleInfoFields(); }

// The member list as Encode writes it, built once on first use. A type of None in the table marks
// a text, which the stream declares as a String member; the other types are declared as
// primitives.
const nrbf::ClassLayout& RecordLayout() {
  static const nrbf::ClassLayout layout = [] {
    nrbf::ClassLayout l;
    l.name = std::string(VehicleInfoCodec::kClassName);
    l.libraryId = kLibraryId;
    for (const Field& f : Fields()) {
      l.memberNames.emplace_back(f.name);
      l.memberTypes.push_back(f.type == PrimitiveType::None ? nrbf::MemberType::Of(BinaryType::String)
                                                            : nrbf::MemberType::Of(f.type));
    }
    return l;
  }();
  return layout;
}

// The values go out bare, without names, so they must follow the order of RecordLayout's member
// list. Both loop over the same table, which keeps them in step.
void WriteRecord(nrbf::Writer& w, const VehicleInfo& info) {
  for (const Field& f : Fields()) {
    switch (f.type) {
      case PrimitiveType::None: w.Text(info.*f.text); break;
      case PrimitiveType::Single: w.Raw(Value::Single(info.*f.single)); break;
      case PrimitiveType::Int32: w.Raw(Value::Int32(info.*f.int32)); break;
      default: w.Raw(Value::Boolean(info.*f.boolean)); break;
    }
  }
}

using Records = nrbf::Result<std::vector<VehicleInfo>>;

// Where each field sits in one class layout's member order; worked out once per layout.
struct MemberMap {
  std::array<int, kFieldCount> index;
};

// Finds where the layout holds each field of our table. The count must match and each field must
// be found; as the table's names differ from one another, that also rules out extra and repeated
// members.
bool MapMembers(const nrbf::ClassLayout& layout, MemberMap& map, std::string& error) {
  if (layout.memberNames.size() != kFieldCount) {
    error = "VehicleInfo has " + std::to_string(layout.memberNames.size()) + " members, expected 19";
    return false;
  }
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    map.index[i] = layout.MemberIndex(Fields()[i].name);
    if (map.index[i] < 0) {
      error = std::string("VehicleInfo lacks member ") + Fields()[i].name;
      return false;
    }
  }
  return true;
}

// Fills one record through the map: field i is taken from members[map.index[i]]. A text may be
// null or a reference to a string object, while the other fields must have exactly the table's
// type, with no conversion. After a failure the record is half filled and must not be used.
bool ReadRecord(const nrbf::Graph& graph, const nrbf::ClassObject& object, const MemberMap& map,
                VehicleInfo& info, std::string& error) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const Field& f = Fields()[i];
    const Value& v = object.members[static_cast<std::size_t>(map.index[i])];
    if (f.type == PrimitiveType::None) {
      if (v.IsNull()) {
        info.*f.text = std::nullopt;
        continue;
      }
      const nrbf::StringObject* s = v.IsRef() ? graph.FindString(v.RefId()) : nullptr;
      if (!s) {
        error = std::string("member ") + f.name + " is not a string";
        return false;
      }
      info.*f.text = s->text;
      continue;
    }
    if (!v.Is(f.type)) {
      error = std::string("member ") + f.name + " has the wrong type";
      return false;
    }
    switch (f.type) {
      case PrimitiveType::Single: info.*f.single = v.AsSingle(); break;
      case PrimitiveType::Int32: info.*f.int32 = v.AsInt32(); break;
      default: info.*f.boolean = v.AsBoolean(); break;
    }
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> VehicleInfoCodec::Encode(const std::vector<VehicleInfo>& records) {
  auto count = static_cast<std::int32_t>(records.size());
  nrbf::Writer w;
  w.Reserve(512 + records.size() * 200);
  // A starting size: large catalogues repeat most texts, and the table grows if not.
  w.ReserveTexts(records.size() + 16);
  w.Header(kArrayId);
  w.Library(kLibraryId, kLibraryName);
  std::int32_t lengths[] = {count};
  w.BinaryArray(kArrayId, nrbf::BinaryArrayType::Single, lengths, {},
                nrbf::MemberType::OfClass(std::string(kClassName), kLibraryId));
  // The array holds references, and the records follow in the same order. With three records these
  // are 3, 4 and 5, and the ids the writer gives out itself start at 6, so they cannot collide.
  for (std::int32_t i = 0; i < count; ++i) w.Reference(kFirstRecordId + i);
  w.SetNextId(kFirstRecordId + count);
  for (std::int32_t i = 0; i < count; ++i) {
    // Just the first record spells out the member list; later ones name its id instead. An empty
    // catalogue therefore has no member list at all.
    if (i == 0) {
      w.ClassWithMembersAndTypes(kFirstRecordId, RecordLayout(), kLibraryId);
    } else {
      w.ClassWithId(kFirstRecordId + i, kFirstRecordId);
    }
    WriteRecord(w, records[static_cast<std::size_t>(i)]);
  }
  w.MessageEnd();
  return w.Take();
}

Records VehicleInfoCodec::Decode(std::span<const std::uint8_t> bytes) {
  // An empty answer is no error, it just means the direct reader does not know this form. Error
  // texts thus come from DecodeGraph.
  if (auto direct = VehicleInfoStream::Read(bytes)) return std::move(*direct);
  return DecodeGraph(bytes);
}

// Checks the root array first, then each element in order, and stops at the first fault with a
// message that gives the element's zero-based position.
Records VehicleInfoCodec::DecodeGraph(std::span<const std::uint8_t> bytes) {
  auto read = nrbf::Reader::Read(bytes);
  if (!read) return Records::Fail("not a readable MS-NRBF stream (" + read.error() + ")");
  const nrbf::Graph& graph = read.value();

  const nrbf::ArrayObject* root = graph.FindArray(graph.rootId);
  if (!root) return Records::Fail("root is not an array");
  // An array of plain objects is let in as well, since the class name is checked below on the
  // layouts its records use.
  bool elementsFit = root->element.binary == BinaryType::Object ||
                     (root->element.binary == BinaryType::Class && root->element.className == kClassName);
  if (root->lengths.size() != 1 || root->lowerBounds[0] != 0 || !elementsFit) {
    return Records::Fail("root is not a zero-based array of VehicleInfo");
  }

  // Null elements are not stored, so the first gap in the positions is the first null;
  // without one, every element is there and the records can be sized at once.
  const std::size_t length = static_cast<std::size_t>(root->length);
  auto fail = [](std::size_t i, const std::string& why) {
    return Records::Fail("element " + std::to_string(i) + ": " + why);
  };
  // With length 4 and stored positions 0, 1, 3 the loop stops at 2, the missing element. With 0,
  // 1, 2 it runs off the list and reports 3.
  if (root->positions.size() != length) {
    std::size_t i = 0;
    while (i < root->positions.size() && root->positions[i] == static_cast<std::int64_t>(i)) ++i;
    return fail(i, "null");
  }
  // Filled one by one rather than constructed all at once up front, so each record is
  // still in the cache while its fields are written.
  std::vector<VehicleInfo> records;
  records.reserve(length);
  // Each class layout is checked and mapped once, however many records share it.
  std::vector<std::optional<MemberMap>> maps(graph.layouts.size());
  std::string error;
  for (std::size_t i = 0; i < length; ++i) {
    // The right number of positions does not prove they are the right ones, so each is compared
    // with its index.
    if (root->positions[i] != static_cast<std::int64_t>(i)) return fail(i, "null");
    const Value& v = root->values[i];
    const nrbf::ClassObject* object = v.IsRef() ? graph.FindClass(v.RefId()) : nullptr;
    if (!object) return fail(i, "not a class record");
    // The vector was sized for the graph's layouts up front and never grows, so this reference
    // stays valid while the map is filled in and used.
    std::optional<MemberMap>& map = maps[object->layout];
    if (!map) {
      const nrbf::ClassLayout& layout = graph.LayoutOf(*object);
      if (layout.name != kClassName) return fail(i, "record class is " + layout.name + ", not VehicleInfo");
      MemberMap fresh;
      if (!MapMembers(layout, fresh, error)) return fail(i, error);
      map = fresh;
    }
    if (!ReadRecord(graph, *object, *map, records.emplace_back(), error)) return fail(i, error);
  }
  return records;
}

namespace {

using nrbf::PrimitiveType;
using Text = std::optional<std::string>;

// These four helpers each set the one member pointer that fits the type they store. ReadRecord and
// WriteRecord choose the pointer by that type alone, so a mismatch would go through a null member
// pointer.
VehicleInfoField TextField(const char* name, Text VehicleInfo::*m) { return {name, PrimitiveType::None, m}; }
VehicleInfoField SingleField(const char* name, float VehicleInfo::*m) { return {name, PrimitiveType::Single, nullptr, m}; }
VehicleInfoField Int32Field(const char* name, std::int32_t VehicleInfo::*m) {
  return {name, PrimitiveType::Int32, nullptr, nullptr, m};
}
VehicleInfoField BooleanField(const char* name, bool VehicleInfo::*m) {
  return {name, PrimitiveType::Boolean, nullptr, nullptr, nullptr, m};
}

}  // namespace

// Built on the first call and shared from then on. The order here is the order Encode writes, so
// moving a line changes the file's bytes, though reading goes by name. A new field needs
// kVehicleInfoFieldCount raised with it: a slot left without an entry would have a null name.
const std::array<VehicleInfoField, kVehicleInfoFieldCount>& VehicleInfoFields() {
  static const std::array<VehicleInfoField, kVehicleInfoFieldCount> fields = {
      TextField("VehicleName", &VehicleInfo::VehicleName),
      TextField("Layout", &VehicleInfo::Layout),
      TextField("Drive", &VehicleInfo::Drive),
      TextField("Engine", &VehicleInfo::Engine),
      TextField("Power", &VehicleInfo::Power),
      TextField("Torque", &VehicleInfo::Torque),
      TextField("Gear", &VehicleInfo::Gear),
      TextField("Weight", &VehicleInfo::Weight),
      TextField("Turbo", &VehicleInfo::Turbo),
      TextField("Speed", &VehicleInfo::Speed),
      SingleField("SpeedBar", &VehicleInfo::SpeedBar),
      SingleField("HandlingBar", &VehicleInfo::HandlingBar),
      SingleField("AccelerationBar", &VehicleInfo::AccelerationBar),
      SingleField("BrakeBar", &VehicleInfo::BrakeBar),
      SingleField("TorqueBar", &VehicleInfo::TorqueBar),
      Int32Field("Price", &VehicleInfo::Price),
      BooleanField("VehicleLocked", &VehicleInfo::VehicleLocked),
      Int32Field("UpgradeNo", &VehicleInfo::UpgradeNo),
      Int32Field("UpgradePrice", &VehicleInfo::UpgradePrice),
  };
  return fields;
}

}  // namespace kl
