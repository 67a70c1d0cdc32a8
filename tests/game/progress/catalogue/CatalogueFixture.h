#pragma once
// Shared by the save-file and garage tests: sample records, the .NET-written save
// file kept as a fixture, a captured engine log and file calls that fail on purpose.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/records/VehicleInfo.h"
#include "game/progress/records/VehicleInfoCodec.h"
#include "platform/engine/Log.h"
#include "platform/storage/PosixFileOps.h"
#include "platform/storage/WholeFile.h"
#include "tests/platform/storage/TempDir.h"

namespace kl::test {

using Bytes = std::vector<std::uint8_t>;

inline VehicleInfo Record(std::string name, int price, bool locked) {
  VehicleInfo v;
  v.VehicleName = std::move(name);
  v.Layout = "Front engine";
  v.Drive = "RWD";
  v.Engine = "V8";
  v.Power = "300 hp";
  v.Speed = "200 km/h";
  v.SpeedBar = 40;
  v.HandlingBar = 30;
  v.AccelerationBar = 20;
  v.BrakeBar = 50;
  v.TorqueBar = 10;
  v.Price = price;
  v.VehicleLocked = locked;
  v.UpgradePrice = 100;
  return v;
}

inline std::vector<VehicleInfo> Designer() {
  return {Record("Jeep", 0, false), Record("Truck", 5000, true), Record("Bus", 9000, true)};
}

// The three-record catalogue the .NET formatter wrote.
inline Bytes DotnetFixture() {
  ReadResult read = WholeFile::Read(std::string(KERBLINE_SOURCE_DIR) + "/tests/fixtures/nrbf/dotnet_catalogue.bin");
  EXPECT_TRUE(read.ok) << read.reason;
  return read.bytes;
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
  ReadResult read = WholeFile::Read(path);
  EXPECT_TRUE(read.ok) << read.reason;
  return read.bytes;
}


inline std::vector<VehicleInfo> Decoded(const Bytes& bytes) {
  auto records = VehicleInfoCodec::Decode(bytes);
  EXPECT_TRUE(records) << records.error();
  return records ? records.value() : std::vector<VehicleInfo>{};
}

class CapturedLog {
 public:
  CapturedLog() {
    SetLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~CapturedLog() { SetLogSink({}); }
  int Count(std::string_view text) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(text)));
  }
  bool Mentions(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  std::string All() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  std::vector<std::string> lines;
};

// The real file system with optional faults; counts opens and closes so tests can see
// that every file opened is closed again.
class TestOps : public PosixFileOps {
 public:
  bool halfThenFull = false;  // the first write stores half, the next finds the disk full
  bool skipSync = false;      // fsync does nothing: keeps loops of many writes quick
  int opens = 0;
  int closes = 0;

  int Open(const char* path, int flags, mode_t mode) override {
    int fd = PosixFileOps::Open(path, flags, mode);
    if (fd >= 0) ++opens;
    return fd;
  }
  int Close(int fd) override {
    ++closes;
    return PosixFileOps::Close(fd);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (!halfThenFull) return PosixFileOps::Write(fd, data, size);
    if (wroteHalf_) {
      errno = ENOSPC;
      return -1;
    }
    wroteHalf_ = true;
    return PosixFileOps::Write(fd, data, size / 2);
  }
  int Fsync(int fd) override { return skipSync ? 0 : PosixFileOps::Fsync(fd); }

 private:
  bool wroteHalf_ = false;
};

// Puts a test's starting files in place; skips the syncs, which only cost time here.
inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  static TestOps quick = [] {
    TestOps ops;
    ops.skipSync = true;
    return ops;
  }();
  ASSERT_TRUE(WholeFile::WriteAtomic(path, std::span<const std::uint8_t>(bytes), {}, quick));
}

}  // namespace kl::test
