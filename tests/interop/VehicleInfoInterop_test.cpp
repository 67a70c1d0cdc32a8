/*
 * Checks that vehicle catalogue files can be exchanged with .NET's binary formatter in both
 * directions. The fixture tests read stored files and need no Mono, while the Mono tests compile a
 * C# program once per suite and pass files to and from it in a temporary folder. Both sides build
 * the same reference catalogue and print it in the same text form, so a change to either has to be
 * made in the C# program as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/progress/records/VehicleInfoCodec.h"
#include "platform/nrbf/Reader.h"

namespace kl {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Kept equal to Catalogue() in VehicleInfoInterop.cs.
std::vector<VehicleInfo> ReferenceCatalogue() {
  // The values pick out edge cases: two- and three-byte UTF-8 characters, an empty Torque beside a
  // null Speed, a negative zero, and 0.1, which has no exact binary form. "4x4" and "V6" repeat
  // within and across records, so the file has to refer back to strings already written.
  VehicleInfo a;
  a.VehicleName = "Rally \xC3\xBC\xE2\x82\xAC";
  a.Layout = "4x4";
  a.Drive = "4x4";
  a.Engine = "V6";
  a.Power = "250 hp";
  a.Torque = "";
  a.Gear = "5";
  a.Weight = "1.2 t";
  a.Turbo = "Yes";
  a.SpeedBar = 60;
  a.HandlingBar = 45.5f;
  a.AccelerationBar = 0.1f;
  a.BrakeBar = 100;
  a.TorqueBar = -0.0f;
  a.Price = 12000;
  a.VehicleLocked = true;
  a.UpgradeNo = 3;
  a.UpgradePrice = 250;
  VehicleInfo b;
  b.VehicleName = "Van";
  b.Layout = "4x4";
  b.Engine = "V6";
  b.SpeedBar = 1e-3f;
  b.Price = -5;
  b.UpgradePrice = 0x7FFFFFFF;
  return {a, b, VehicleInfo{}};
}

// The same text form as Dump() in the C# program: floats by their bits, so that
// -0 and rounding show.
std::string Dump(const std::vector<VehicleInfo>& all) {
  std::string out = std::to_string(all.size()) + "\n";
  auto text = [&](const std::optional<std::string>& s) {
    // The closing bar keeps null and empty apart: null prints "null", an empty text prints "|",
    // and "5" prints "35|".
    if (!s) {
      out += "null\n";
      return;
    }
    char hex[3];
    // The bytes are read as unsigned char because a signed 0xC3 would widen to FFFFFFC3, and the
    // three-byte buffer would keep only "FF".
    for (unsigned char c : *s) {
      std::snprintf(hex, sizeof hex, "%02X", c);
      out += hex;
    }
    out += "|\n";
  };
  auto bits = [&](float f) {
    char hex[9];
    // 60 prints as 42700000 and -0 as 80000000. Comparing with == would take -0 and 0 as equal.
    std::snprintf(hex, sizeof hex, "%08X", std::bit_cast<std::uint32_t>(f));
    out += std::string(hex) + "\n";
  };
  for (const VehicleInfo& v : all) {
    for (const auto* s : {&v.VehicleName, &v.Layout, &v.Drive, &v.Engine, &v.Power, &v.Torque, &v.Gear, &v.Weight,
                          &v.Turbo, &v.Speed}) {
      text(*s);
    }
    for (float f : {v.SpeedBar, v.HandlingBar, v.AccelerationBar, v.BrakeBar, v.TorqueBar}) bits(f);
    out += std::to_string(v.Price) + "\n" + (v.VehicleLocked ? "1" : "0") + "\n" + std::to_string(v.UpgradeNo) +
           "\n" + std::to_string(v.UpgradePrice) + "\n";
  }
  return out;
}

// A file that can't be opened gives an empty vector, so the failure shows up when the caller
// decodes it.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

fs::path Fixture(const char* name) { return fs::path(KERBLINE_SOURCE_DIR) / "tests/fixtures/nrbf" / name; }

TEST(DotNetFixtures, CatalogueWrittenByTheFormatterDecodes) {
  auto r = VehicleInfoCodec::Decode(ReadFile(Fixture("dotnet_catalogue.bin")));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(Dump(r.value()), Dump(ReferenceCatalogue()));
}

// Strings, arrays and records sit in the root array as references by id. Comparing two elements,
// such as 302 with 0, therefore checks that they are the same object and not just equal in
// content.
TEST(DotNetFixtures, MixedObjectArrayReadsAsTheFormatterWroteIt) {
  using nrbf::PrimitiveType;
  auto r = nrbf::Reader::Read(ReadFile(Fixture("dotnet_mixed.bin")));
  ASSERT_TRUE(r) << r.error();
  const nrbf::Graph& g = r.value();
  const nrbf::ArrayObject* root = g.FindArray(g.rootId);
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->length, 310);
  ASSERT_TRUE(root->At(0).IsRef());
  const nrbf::ClassObject* record = g.FindClass(root->At(0).RefId());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(g.LayoutOf(*record).name, "VehicleInfo");
  for (int i = 1; i <= 300; ++i) EXPECT_TRUE(root->At(i).IsNull()) << i;  // one null-run record
  const nrbf::StringObject* shared = g.FindString(root->At(301).RefId());
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->text, "shared");
  EXPECT_EQ(root->At(302), root->At(0));
  EXPECT_EQ(root->At(303), nrbf::Value::Int32(42));
  EXPECT_EQ(root->At(304), nrbf::Value::Double(1.5));
  const nrbf::ArrayObject* ints = g.FindArray(root->At(305).RefId());
  ASSERT_NE(ints, nullptr);
  EXPECT_EQ(ints->element.primitive, PrimitiveType::Int32);
  EXPECT_EQ(ints->At(1).AsInt32(), -2);
  const nrbf::ArrayObject* strings = g.FindArray(root->At(306).RefId());
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings->length, 4);
  EXPECT_TRUE(strings->At(1).IsNull() && strings->At(2).IsNull());
  EXPECT_EQ(strings->At(3), strings->At(0));
  EXPECT_EQ(root->At(307), root->At(301));
}

// Compiles the C# side once per run; empty when Mono's compiler or runtime is missing.
class Mono : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Returning here leaves exe_ empty, which makes SetUp skip each test of the suite.
    if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("kerbline_interop_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path exe = dir / "Kerbline.exe";
    std::string cmd = "mcs -nologo -out:" + exe.string() + " " + KERBLINE_SOURCE_DIR +
                      "/tests/interop/VehicleInfoInterop.cs >" + (dir / "mcs.log").string() + " 2>&1";
    // exe_ is set only after a successful compile, but dir_ in either case, so that the folder and
    // its log are removed at the end.
    if (std::system(cmd.c_str()) == 0) exe_ = exe;
    dir_ = dir;
  }
  static void TearDownTestSuite() {
    // With an error code, remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  void SetUp() override {
    if (exe_.empty()) GTEST_SKIP() << "Mono (mcs, mono) is not installed";
  }

  static std::string Run(const std::string& args, int& status) {
    std::string out;
    FILE* p = ::popen(("mono " + exe_.string() + " " + args).c_str(), "r");
    if (!p) {
      status = -1;
      return out;
    }
    char buf[4096];
    // The output is read to its end before pclose waits for the program, which could otherwise
    // block on a full pipe. status is then 0 for a normal exit with code 0, and -1 if the pipe
    // could not be opened.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    status = ::pclose(p);
    return out;
  }

  static inline fs::path dir_;
  static inline fs::path exe_;
};

TEST_F(Mono, FormatterReadsOurFile) {
  fs::path file = dir_ / "ours.dat";
  Bytes bytes = VehicleInfoCodec::Encode(ReferenceCatalogue());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the C# program opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  int status = 0;
  std::string out = Run("dump " + file.string(), status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out, Dump(ReferenceCatalogue()));
}

TEST_F(Mono, WeReadWhatTheFormatterWrites) {
  fs::path file = dir_ / "theirs.dat";
  int status = 0;
  std::string out = Run("write " + file.string(), status);
  ASSERT_EQ(status, 0) << out;
  Bytes bytes = ReadFile(file);
  auto r = VehicleInfoCodec::Decode(bytes);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(Dump(r.value()), Dump(ReferenceCatalogue()));
  // The formatter lays the stream out as we do; only its string ids may differ.
  EXPECT_EQ(bytes.size(), VehicleInfoCodec::Encode(ReferenceCatalogue()).size());
}

}  // namespace
}  // namespace kl
