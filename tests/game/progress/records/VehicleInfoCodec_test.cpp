#include "game/progress/records/VehicleInfoCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/progress/records/VehicleInfoStream.h"
#include "platform/nrbf/Writer.h"

namespace kl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

VehicleInfo Jeep() {
  VehicleInfo v;
  v.VehicleName = "Jeep";
  v.Layout = "4x4";
  v.Drive = "4x4";
  v.Engine = "V8";
  v.Gear = "6";
  v.Weight = "2 t";
  v.Turbo = "No";
  v.Speed = "180 km/h";
  v.SpeedBar = 60;
  v.HandlingBar = 45.5f;
  v.AccelerationBar = 30;
  v.BrakeBar = 20;
  v.TorqueBar = 15;
  v.Price = 5000;
  v.UpgradeNo = 2;
  v.UpgradePrice = 150;
  return v;
}

VehicleInfo Truck() {
  VehicleInfo v;
  v.VehicleName = "Truck";
  v.Layout = "4x4";
  v.Drive = "RWD";
  v.Engine = "V8";
  v.Power = "300 hp";
  v.Torque = "";
  v.Gear = "6";
  v.Weight = "9 t";
  v.Turbo = "No";
  v.SpeedBar = 100;
  v.AccelerationBar = 85;
  v.BrakeBar = 80;
  v.TorqueBar = 0.5f;
  v.Price = 0x7FFFFFFF;
  v.VehicleLocked = true;
  v.UpgradeNo = 0;
  v.UpgradePrice = -1;
  return v;
}

// --- the save file of {Jeep, Truck}, built by hand from the record layouts ---

Bytes I32(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}
// Every string here is shorter than 128 bytes, so its length prefix is one byte.
Bytes Lps(std::string_view s) {
  Bytes b{static_cast<std::uint8_t>(s.size())};
  b.insert(b.end(), s.begin(), s.end());
  return b;
}
Bytes Str(std::int32_t id, std::string_view s) {  // BinaryObjectString
  Bytes b{6};
  for (auto x : I32(id)) b.push_back(x);
  for (auto x : Lps(s)) b.push_back(x);
  return b;
}
Bytes Ref(std::int32_t id) {  // MemberReference
  Bytes b{9};
  for (auto x : I32(id)) b.push_back(x);
  return b;
}
const Bytes kNull{10};
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes HandBuiltFile() {
  const char* names[] = {"VehicleName", "Layout", "Drive", "Engine", "Power", "Torque", "Gear",
                         "Weight", "Turbo", "Speed", "SpeedBar", "HandlingBar", "AccelerationBar",
                         "BrakeBar", "TorqueBar", "Price", "VehicleLocked", "UpgradeNo", "UpgradePrice"};
  Bytes memberNames;
  for (const char* n : names) memberNames = Join({memberNames, Lps(n)});
  return Join({
      // Header: record 0, RootId 1, HeaderId -1, version 1.0.
      {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0},
      // BinaryLibrary 2 with the display name.
      {0x0C}, I32(2), Lps("Kerbline, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
      // BinaryArray 1: Single, rank 1, length 2, element type Class VehicleInfo of library 2.
      {0x07}, I32(1), {0x00}, I32(1), I32(2), {0x04}, Lps("VehicleInfo"), I32(2),
      // The two items reference records 3 and 4.
      Ref(3), Ref(4),
      // Record 3: ClassWithMembersAndTypes, 19 member names, ten String (1), nine Primitive (0),
      // then Single x5, Int32, Boolean, Int32 x2, and library 2.
      {0x05}, I32(3), Lps("VehicleInfo"), I32(19), memberNames,
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {11, 11, 11, 11, 11, 8, 1, 8, 8}, I32(2),
      // Jeep's texts get ids from 5 on; Drive repeats Layout's text and references it.
      Str(5, "Jeep"), Str(6, "4x4"), Ref(6), Str(7, "V8"), kNull, kNull, Str(8, "6"), Str(9, "2 t"),
      Str(10, "No"), Str(11, "180 km/h"),
      // Bars 60, 45.5, 30, 20, 15 as IEEE 754 singles; Price 5000, locked 0, upgrades 2, price 150.
      {0x00, 0x00, 0x70, 0x42}, {0x00, 0x00, 0x36, 0x42}, {0x00, 0x00, 0xF0, 0x41}, {0x00, 0x00, 0xA0, 0x41},
      {0x00, 0x00, 0x70, 0x41}, I32(5000), {0x00}, I32(2), I32(150),
      // Record 4: ClassWithId reusing record 3's metadata; texts seen before are references.
      {0x01}, I32(4), I32(3),
      Str(12, "Truck"), Ref(6), Str(13, "RWD"), Ref(7), Str(14, "300 hp"), Str(15, ""), Ref(8), Str(16, "9 t"),
      Ref(10), kNull,
      // Bars 100, 0, 85, 80, 0.5; Price 2^31-1, locked 1, upgrades 0, price -1.
      {0x00, 0x00, 0xC8, 0x42}, {0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA, 0x42}, {0x00, 0x00, 0xA0, 0x42},
      {0x00, 0x00, 0x00, 0x3F}, I32(0x7FFFFFFF), {0x01}, I32(0), I32(-1),
      // MessageEnd.
      {0x0B},
  });
}

TEST(VehicleInfoCodec, EncodesTheHandBuiltFileByteForByte) {
  Bytes expected = HandBuiltFile();
  EXPECT_EQ(VehicleInfoCodec::Encode({Jeep(), Truck()}), expected);

  auto back = VehicleInfoCodec::Decode(expected);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back.value(), (std::vector<VehicleInfo>{Jeep(), Truck()}));
}

TEST(VehicleInfoCodec, RoundTrips) {
  VehicleInfo odd;  // all defaults: null texts, zeros, unlocked
  VehicleInfo wide = Truck();
  wide.VehicleName = "Fahrzeug \xC3\xBC \xE2\x82\xAC \xF0\x9F\x9A\x97";
  wide.Speed = std::string(300, 's');  // two-byte length prefix
  wide.SpeedBar = -1e-30f;
  for (const auto& catalogue : std::vector<std::vector<VehicleInfo>>{
           {}, {odd}, {Jeep(), Truck(), odd, wide, Jeep()}, std::vector<VehicleInfo>(300, Truck())}) {
    auto back = VehicleInfoCodec::Decode(VehicleInfoCodec::Encode(catalogue));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), catalogue);
  }
}

// --- other writers' choices of ids, record forms, library and member order ---

struct Order {
  std::vector<int> fields;  // indexes into the declared field list
};
const char* kNames[] = {"VehicleName", "Layout", "Drive", "Engine", "Power", "Torque", "Gear",
                        "Weight", "Turbo", "Speed", "SpeedBar", "HandlingBar", "AccelerationBar",
                        "BrakeBar", "TorqueBar", "Price", "VehicleLocked", "UpgradeNo", "UpgradePrice"};

std::optional<std::string> TextOf(const VehicleInfo& v, int f) {
  const std::optional<std::string>* texts[] = {&v.VehicleName, &v.Layout, &v.Drive, &v.Engine, &v.Power,
                                               &v.Torque, &v.Gear, &v.Weight, &v.Turbo, &v.Speed};
  return *texts[f];
}
Value PrimitiveOf(const VehicleInfo& v, int f) {
  switch (f) {
    case 10: return Value::Single(v.SpeedBar);
    case 11: return Value::Single(v.HandlingBar);
    case 12: return Value::Single(v.AccelerationBar);
    case 13: return Value::Single(v.BrakeBar);
    case 14: return Value::Single(v.TorqueBar);
    case 15: return Value::Int32(v.Price);
    case 16: return Value::Boolean(v.VehicleLocked);
    case 17: return Value::Int32(v.UpgradeNo);
    default: return Value::Int32(v.UpgradePrice);
  }
}

nrbf::ClassLayout LayoutIn(const std::vector<int>& order, bool typed) {
  nrbf::ClassLayout l;
  l.name = "VehicleInfo";
  for (int f : order) {
    l.memberNames.emplace_back(kNames[f]);
    if (typed) l.memberTypes.push_back(f < 10 ? MemberType::Of(BinaryType::String) : MemberType::Of(PrimitiveOf({}, f).type));
  }
  return l;
}

std::vector<int> Reversed() {
  std::vector<int> order;
  for (int f = 18; f >= 0; --f) order.push_back(f);
  return order;
}

// Untyped records (ClassWithMembers, values as MemberPrimitiveTyped), members in
// reverse, another library name, scattered ids, records written inline in an
// object[] root, and texts written as forward references defined at the end.
Bytes UntypedInlineStream(const std::vector<VehicleInfo>& records) {
  nrbf::Writer w;
  w.Header(-50, 0);
  w.ArraySingleObject(-50, static_cast<std::int32_t>(records.size()));
  std::vector<std::pair<std::int32_t, std::string>> later;
  std::int32_t id = 7000;
  for (const VehicleInfo& v : records) {
    w.Library(id, "Other.Game, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef");
    w.ClassWithMembers(id + 1, LayoutIn(Reversed(), false), id);
    for (int f : Reversed()) {
      if (f >= 10) {
        w.PrimitiveTyped(PrimitiveOf(v, f));
      } else if (auto text = TextOf(v, f)) {
        w.Reference(id + 2 + f);
        later.emplace_back(id + 2 + f, *text);
      } else {
        w.Null();
      }
    }
    id += 100;
  }
  for (const auto& [textId, text] : later) w.ObjectString(textId, text);
  w.MessageEnd();
  return w.Take();
}

// Typed records in a shuffled member order, each with its own full record (no
// ClassWithId), written after the array as .NET does, with large ids.
Bytes ShuffledTypedStream(const std::vector<VehicleInfo>& records) {
  const std::vector<int> order = {16, 0, 10, 1, 11, 2, 12, 3, 13, 4, 14, 5, 15, 6, 17, 7, 18, 8, 9};
  nrbf::Writer w;
  w.Header(100000);
  w.Library(3, "X");
  std::int32_t lengths[] = {static_cast<std::int32_t>(records.size())};
  w.BinaryArray(100000, nrbf::BinaryArrayType::Single, lengths, {}, MemberType::OfClass("VehicleInfo", 3));
  for (std::size_t i = 0; i < records.size(); ++i) w.Reference(200000 + static_cast<std::int32_t>(i));
  w.SetNextId(900000);
  for (std::size_t i = 0; i < records.size(); ++i) {
    w.ClassWithMembersAndTypes(200000 + static_cast<std::int32_t>(i), LayoutIn(order, true), 3);
    for (int f : order) {
      if (f < 10) {
        w.Text(TextOf(records[i], f));
      } else {
        w.Raw(PrimitiveOf(records[i], f));
      }
    }
  }
  w.MessageEnd();
  return w.Take();
}

TEST(VehicleInfoCodec, DecodesOtherWritersChoices) {
  const std::vector<VehicleInfo> catalogue = {Jeep(), Truck(), VehicleInfo{}};
  for (const auto& build : {UntypedInlineStream, ShuffledTypedStream}) {
    auto r = VehicleInfoCodec::Decode(build(catalogue));
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r.value(), catalogue);
  }
}

// The direct reader takes the forms the file is written in (ours and .NET's) and agrees
// with the object graph on everything it takes; other forms it leaves to the graph.
TEST(VehicleInfoCodec, DirectReaderAgreesWithTheObjectGraph) {
  const std::vector<VehicleInfo> catalogue = {Jeep(), Truck(), VehicleInfo{}, Jeep()};
  std::ifstream in(std::string(KERBLINE_SOURCE_DIR) + "/tests/fixtures/nrbf/dotnet_catalogue.bin", std::ios::binary);
  const Bytes dotnet{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(dotnet.empty());
  struct Case {
    const char* name;
    Bytes bytes;
    bool direct;  // must be read directly; otherwise either way
  } cases[] = {
      {"ours", VehicleInfoCodec::Encode(catalogue), true},
      {"ours, empty", VehicleInfoCodec::Encode({}), true},
      {".NET", dotnet, true},
      {"untyped inline", UntypedInlineStream(catalogue), false},
      {"shuffled members", ShuffledTypedStream(catalogue), false},
  };
  for (const auto& c : cases) {
    auto direct = VehicleInfoStream::Read(c.bytes);
    auto graph = VehicleInfoCodec::DecodeGraph(c.bytes);
    ASSERT_TRUE(graph) << c.name << ": " << graph.error();
    if (c.direct) {
      EXPECT_TRUE(direct) << c.name;
    }
    if (direct) {
      EXPECT_EQ(*direct, graph.value()) << c.name;
    }
  }
  // A cut or damaged file is never taken directly: the graph gives the reason.
  Bytes bytes = VehicleInfoCodec::Encode(catalogue);
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_FALSE(VehicleInfoStream::Read(part)) << cut;
  }
}

// --- streams that are MS-NRBF but not a vehicle catalogue ---

struct Bad {
  const char* name;
  std::function<void(nrbf::Writer&)> body;  // everything after the header with root 1
  const char* reason;
};

void OneRecord(nrbf::Writer& w, const nrbf::ClassLayout& layout, const std::function<void(nrbf::Writer&, int)>& member) {
  w.Library(2, "L");
  w.ArraySingleObject(1, 1);
  w.Reference(3);
  w.ClassWithMembersAndTypes(3, layout, 2);
  for (std::size_t i = 0; i < layout.memberNames.size(); ++i) member(w, static_cast<int>(i));
}

std::vector<int> Declared() {
  std::vector<int> order;
  for (int f = 0; f < 19; ++f) order.push_back(f);
  return order;
}

void Plain(nrbf::Writer& w, int f) {
  if (f < 10) {
    w.Null();
  } else {
    w.Raw(PrimitiveOf({}, f));
  }
}

TEST(VehicleInfoCodec, RefusesStreamsThatAreNoCatalogue) {
  std::vector<Bad> cases = {
      {"root is a string", [](nrbf::Writer& w) { w.ObjectString(1, "x"); }, "root is not an array"},
      {"array of another class",
       [](nrbf::Writer& w) {
         w.Library(2, "L");
         std::int32_t lengths[] = {0};
         w.BinaryArray(1, nrbf::BinaryArrayType::Single, lengths, {}, MemberType::OfClass("Car", 2));
       },
       "not a zero-based array of VehicleInfo"},
      {"two-dimensional array",
       [](nrbf::Writer& w) {
         std::int32_t lengths[] = {1, 0};
         w.BinaryArray(1, nrbf::BinaryArrayType::Rectangular, lengths, {}, MemberType::Of(BinaryType::Object));
       },
       "not a zero-based array"},
      {"array not starting at 0",
       [](nrbf::Writer& w) {
         std::int32_t lengths[] = {0};
         std::int32_t bounds[] = {1};
         w.BinaryArray(1, nrbf::BinaryArrayType::SingleOffset, lengths, bounds, MemberType::Of(BinaryType::Object));
       },
       "not a zero-based array"},
      {"null run of elements",
       [](nrbf::Writer& w) {
         w.ArraySingleObject(1, 600);
         w.NullRun(600);
       },
       "element 0: null"},
      {"element is the array itself",
       [](nrbf::Writer& w) {
         w.ArraySingleObject(1, 1);
         w.Reference(1);
       },
       "element 0: not a class record"},
      {"text member refers to its own record",
       [](nrbf::Writer& w) {
         OneRecord(w, LayoutIn(Declared(), true), [](nrbf::Writer& w, int f) {
           if (f == 3) {
             w.Reference(3);
           } else {
             Plain(w, f);
           }
         });
       },
       "member Engine is not a string"},
      {"wrong class name",
       [](nrbf::Writer& w) {
         auto l = LayoutIn(Declared(), true);
         l.name = "Game.VehicleInfo";
         OneRecord(w, l, Plain);
       },
       "record class is Game.VehicleInfo"},
      {"member missing",
       [](nrbf::Writer& w) {
         auto order = Declared();
         order.pop_back();
         OneRecord(w, LayoutIn(order, true), Plain);
       },
       "18 members"},
      {"member named twice",
       [](nrbf::Writer& w) {
         auto order = Declared();
         order[18] = 17;
         OneRecord(w, LayoutIn(order, true), Plain);
       },
       "lacks member UpgradePrice"},
      {"Int32 where a Single belongs",
       [](nrbf::Writer& w) {
         auto l = LayoutIn(Declared(), true);
         l.memberTypes[11] = MemberType::Of(PrimitiveType::Int32);
         OneRecord(w, l, [](nrbf::Writer& w, int f) { f == 11 ? w.Raw(Value::Int32(1)) : Plain(w, f); });
       },
       "member HandlingBar has the wrong type"},
  };
  for (const Bad& bad : cases) {
    nrbf::Writer w;
    w.Header(1);
    bad.body(w);
    w.MessageEnd();
    auto r = VehicleInfoCodec::Decode(w.bytes());
    ASSERT_FALSE(r) << bad.name;
    EXPECT_NE(r.error().find(bad.reason), std::string::npos) << bad.name << ": " << r.error();
  }
  auto junk = VehicleInfoCodec::Decode(Bytes{'P', 'K', 3, 4});
  ASSERT_FALSE(junk);
  EXPECT_NE(junk.error().find("not a readable MS-NRBF stream"), std::string::npos);
}

TEST(VehicleInfoCodec, DamagedFilesFailCleanly) {
  const Bytes file = HandBuiltFile();
  for (std::size_t n = 0; n < file.size(); ++n) {
    EXPECT_FALSE(VehicleInfoCodec::Decode(std::span(file.data(), n))) << "prefix of " << n << " bytes";
  }
  // Flips may land in a text or a number and still decode; what matters is no crash,
  // which the sanitizer build checks, and that a decoded result stays well formed.
  for (std::size_t i = 0; i < file.size(); ++i) {
    Bytes b = file;
    b[i] ^= 0x5A;
    auto r = VehicleInfoCodec::Decode(b);
    if (r) {
      EXPECT_EQ(r->size(), 2u) << i;
    }
  }
}

}  // namespace
}  // namespace kl
