// The real program buying in the garage on a disk that is full or refuses writes: it
// never crashes, its stores stay readable, nothing is bought by half, and a headless
// run whose preferences could not be written fails.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tests/app/GarageRig.h"

namespace kl::test {
namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

class GarageDisk : public ::testing::Test {
 protected:
  GarageDisk() {
    char pattern[] = "/tmp/kerbline-disk-XXXXXX";
    root_ = mkdtemp(pattern);
    WriteText(root_ / "seed.txt", SeedScript());
    WriteText(root_ / "garage.txt", GarageScript());
    WriteText(root_ / "settle.txt", SettleScript());
  }
  ~GarageDisk() override {
    if (mounted_) umount(disk_.c_str());
    fs::remove_all(root_);
  }

  fs::path root_;
  fs::path disk_;
  bool mounted_ = false;
};

// Another process holding the preferences' write lock for the whole run: the values
// are named in the log at exit and the headless run exits 1 rather than 0.
TEST_F(GarageDisk, PreferencesThatCannotBeWrittenFailTheHeadlessRun) {
  const fs::path data = root_ / "data";
  ASSERT_EQ(RunToEnd(data, root_ / "seed.txt"), 0);
  WriteText(root_ / "write.txt", "pref-int Star 7\n");
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.sqlite").c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  int code = RunToEnd(data, root_ / "write.txt", root_ / "out.txt");
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  std::string out = ReadAll(root_ / "out.txt");
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("could not write Star=7"), std::string::npos) << out;

  // Unlocked, the same run passes.
  EXPECT_EQ(RunToEnd(data, root_ / "write.txt"), 0);
}

// A small file system filled to the edge, leaving a little more room each time.
TEST_F(GarageDisk, FullDiskBuysNothingByHalf) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  disk_ = root_ / "disk";
  fs::create_directories(disk_);
  if (mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=512k") != 0) {
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  }
  mounted_ = true;
  const fs::path seed = root_ / "seed";
  ASSERT_EQ(RunToEnd(seed, root_ / "seed.txt"), 0);

  int refusedRuns = 0;
  for (int room : {0, 4096, 8192, 12288, 16384, 24576, 32768, 49152, 65536, 131072, 262144}) {
    SCOPED_TRACE("room " + std::to_string(room));
    const fs::path data = disk_ / "data";
    fs::remove_all(data);
    fs::copy(seed, data);
    // Fill every byte, then give back `room`.
    const fs::path filler = disk_ / "filler";
    {
      std::FILE* f = std::fopen(filler.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::vector<char> block(4096, 'x');
      while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
      }
      std::fclose(f);
    }
    fs::resize_file(filler, fs::file_size(filler) > static_cast<std::uintmax_t>(room) ? fs::file_size(filler) - room : 0);

    int code = RunToEnd(data, root_ / "garage.txt", root_ / "out.txt");
    ASSERT_TRUE(code == 0 || code == 1) << code << "\n" << ReadAll(root_ / "out.txt");
    refusedRuns += code != 0;
    // SQLite needs room to open its journal, so the stores are read with room again.
    fs::remove(filler);
    Stores full = Inspect(data);
    EXPECT_TRUE(full.prefsIntact);
    EXPECT_TRUE(full.catalogueReadable);
    ASSERT_EQ(RunToEnd(data, root_ / "settle.txt"), 0);
    Stores settled = Inspect(data);
    EXPECT_FALSE(settled.intent);
    EXPECT_EQ(settled.Wealth(), kSeedCash);
    EXPECT_EQ(Temporaries(data), 0);
  }
  EXPECT_GT(refusedRuns, 0) << "the disk was never full enough to refuse anything";
  std::printf("full-disk runs refused: %d of 11\n", refusedRuns);
}

}  // namespace
}  // namespace kl::test
