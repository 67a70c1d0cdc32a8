/*
 * Tests reading and atomic replacement of whole files on the real file system, each in its own
 * temporary folder. WriteAtomic takes its system calls from an ops object, so a subclass can make
 * one chosen step fail while the rest really happen. After a write the tests compare the target,
 * the backup and often the full folder listing, where a forgotten temporary file would show up as
 * an extra name. Files and backups are first set up by ordinary writes, since what a failed write
 * must preserve depends on them.
 */
#include "platform/storage/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "platform/storage/PosixFileOps.h"
#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

// A failed read is recorded but does not stop the test, because gtest's fatal assertions cannot be
// used in a function that returns a value. The caller then compares whatever text came back.
std::string ReadText(const std::filesystem::path& path) {
  ReadResult read = WholeFile::Read(path);
  EXPECT_TRUE(read.ok) << read.reason;
  return std::string(read.Text());
}

TEST(WholeFile, WritesReadsAndReplaces) {
  testing::TempDir tmp;
  const std::filesystem::path file = tmp / "save.dat";
  // The length is given because the first byte is zero: without it the string would end there and
  // be empty. The line-break bytes would reveal any newline translation.
  const std::string binary("\x00\x01\xff\n\r", 5);
  ASSERT_TRUE(WholeFile::WriteAtomic(file, binary));
  EXPECT_EQ(ReadText(file), binary);

  ASSERT_TRUE(WholeFile::WriteAtomic(file, "second"));
  EXPECT_EQ(ReadText(file), "second");

  // Larger than one read chunk, and empty.
  const std::string big(200 * 1024 + 7, 'z');
  ASSERT_TRUE(WholeFile::WriteAtomic(file, big));
  EXPECT_EQ(ReadText(file), big);
  ASSERT_TRUE(WholeFile::WriteAtomic(file, ""));
  EXPECT_EQ(ReadText(file), "");

  // Four writes leave a single name: no temporary file stays, and no backup is made unless asked
  // for.
  EXPECT_EQ(tmp.Entries(), std::vector<std::string>{"save.dat"});
}

TEST(WholeFile, BackupHoldsThePreviousFile) {
  testing::TempDir tmp;
  const std::filesystem::path file = tmp / "vehiclesInfo.dat";
  const AtomicWriteOptions backup{.keepBackup = true};

  ASSERT_TRUE(WholeFile::WriteAtomic(file, "one", backup));
  // The first write has no earlier file to keep, so no backup appears.
  EXPECT_EQ(tmp.Entries(), std::vector<std::string>{"vehiclesInfo.dat"});

  ASSERT_TRUE(WholeFile::WriteAtomic(file, "two", backup));
  ASSERT_TRUE(WholeFile::WriteAtomic(file, "three", backup));
  EXPECT_EQ(ReadText(file), "three");
  // One generation is kept: "three" pushes "two" into the backup and "one" is gone.
  EXPECT_EQ(ReadText(WholeFile::BackupPath(file)), "two");
  EXPECT_EQ(tmp.Entries(), (std::vector<std::string>{"vehiclesInfo.dat", "vehiclesInfo.dat.bak"}));
}

// A write killed between linking the backup and replacing the file leaves the two as
// one file. Renaming a link onto another link of the same file succeeds and does
// nothing, which must not leave the staged link behind.
TEST(WholeFile, FileAndBackupLeftAsOneFileAreSeparatedByTheNextWrite) {
  testing::TempDir tmp;
  const std::filesystem::path file = tmp / "vehiclesInfo.dat";
  ASSERT_TRUE(WholeFile::WriteAtomic(file, "old"));
  std::filesystem::create_hard_link(file, WholeFile::BackupPath(file));

  ASSERT_TRUE(WholeFile::WriteAtomic(file, "new", {.keepBackup = true}));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(ReadText(WholeFile::BackupPath(file)), "old");
  EXPECT_EQ(tmp.Entries(), (std::vector<std::string>{"vehiclesInfo.dat", "vehiclesInfo.dat.bak"}));
  // A further write shows that the two names are independent again, with the backup moving on from
  // "old" to "new".
  ASSERT_TRUE(WholeFile::WriteAtomic(file, "newer", {.keepBackup = true}));
  EXPECT_EQ(ReadText(WholeFile::BackupPath(file)), "new");
}

TEST(WholeFile, ReadTellsMissingFromUnreadable) {
  testing::TempDir tmp;
  ReadResult missing = WholeFile::Read(tmp / "nope");
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.notFound);
  EXPECT_NE(missing.reason.find("nope"), std::string::npos);

  // A folder exists but cannot be read as a file, so it must count as a failure and not as a
  // missing file.
  ReadResult folder = WholeFile::Read(tmp.Path());
  EXPECT_FALSE(folder.ok);
  EXPECT_FALSE(folder.notFound);
  EXPECT_FALSE(folder.reason.empty());
}

// Only a regular file within the cap is read; a FIFO must not block, a link to a device
// must not read without end.
TEST(WholeFile, ReadRefusesAnythingButARegularFileWithinItsCap) {
  testing::TempDir tmp;
  // Nobody has the FIFO open for writing, so an ordinary blocking open for reading would wait here
  // forever.
  ASSERT_EQ(mkfifo((tmp / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", tmp / "zeros");
  ASSERT_TRUE(WholeFile::WriteAtomic(tmp / "file", "12345678"));
  std::filesystem::create_symlink(tmp / "file", tmp / "link");
  struct Case {
    const char* name;
    std::filesystem::path path;
    ReadOptions options;
    const char* reason;  // empty: read whole
  };
  // The cap is inclusive: the 8-byte file is read with a cap of 8 and refused with 7. A link is
  // refused as a link unless following is allowed; then the type of its target decides, so the
  // same link to /dev/zero gives a different reason in each mode.
  const Case cases[] = {
      {"a FIFO", tmp / "fifo", {}, "is not a regular file"},
      {"a link to /dev/zero", tmp / "zeros", {}, "is a link, not a file"},
      {"a link to /dev/zero, followed", tmp / "zeros", {.followLinks = true}, "is not a regular file"},
      {"a device", "/dev/zero", {}, "is not a regular file"},
      {"a link to a file", tmp / "link", {}, "is a link, not a file"},
      {"a link to a file, followed", tmp / "link", {.followLinks = true}, ""},
      {"a file at its cap", tmp / "file", {.maxBytes = 8}, ""},
      {"a file over its cap", tmp / "file", {.maxBytes = 7}, "is larger than 7 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult read = WholeFile::Read(c.path, c.options);
    EXPECT_FALSE(read.notFound);
    if (*c.reason == '\0') {
      EXPECT_TRUE(read.ok) << read.reason;
      EXPECT_EQ(read.Text(), "12345678");
    } else {
      EXPECT_FALSE(read.ok);
      // A refused read hands back no bytes, so a caller cannot mistake a part for the whole.
      EXPECT_TRUE(read.bytes.empty());
      EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
    }
  }
}

// A link in the target's place is replaced by the new file, and the good backup stays.
TEST(WholeFile, BackupNeverKeepsALinkOrFifoInTheTargetsPlace) {
  testing::TempDir tmp;
  const std::filesystem::path file = tmp / "vehiclesInfo.dat";
  ASSERT_TRUE(WholeFile::WriteAtomic(file, "good"));
  ASSERT_TRUE(WholeFile::WriteAtomic(file, "newer", {.keepBackup = true}));
  // At this point the file holds "newer" and the backup "good". The name has to be free before a
  // link or, later, a FIFO can be created there.
  std::filesystem::remove(file);
  std::filesystem::create_symlink("/dev/zero", file);
  ASSERT_TRUE(WholeFile::WriteAtomic(file, "next", {.keepBackup = true}));
  EXPECT_EQ(ReadText(file), "next");
  EXPECT_EQ(ReadText(WholeFile::BackupPath(file)), "good");

  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  ASSERT_TRUE(WholeFile::WriteAtomic(file, "after", {.keepBackup = true}));
  EXPECT_EQ(ReadText(WholeFile::BackupPath(file)), "good");
}

TEST(WholeFile, WriteIntoMissingFolderFails) {
  testing::TempDir tmp;
  IoResult result = WholeFile::WriteAtomic(tmp / "absent/file", "x");
  EXPECT_FALSE(result);
  EXPECT_NE(result.reason.find("absent"), std::string::npos) << result.reason;
}

// Each value picks one step of a write to disturb. LinkRefused is the one the write must recover
// from; the others must be reported as failures.
enum class Fault { CreateTemp, HalfThenFull, ZeroWrite, FileSync, Close, Rename, BackupRename, FolderSync, LinkRefused };

// The real file system, except for one chosen step that fails the way a full or
// failing disk would.
class FaultyOps : public PosixFileOps {
 public:
  explicit FaultyOps(Fault fault) : fault_(fault) {}

  // Creating a file is recognised by O_CREAT and refused before the real call, so nothing reaches
  // the disk. Folder descriptors are remembered because Fsync and Close receive just a number and
  // must tell a folder from a file.
  int Open(const char* path, int flags, mode_t mode) override {
    if (fault_ == Fault::CreateTemp && (flags & O_CREAT)) return Fail(ENOSPC);
    int fd = PosixFileOps::Open(path, flags, mode);
    if (fd >= 0 && (flags & O_DIRECTORY)) folders_.insert(fd);
    return fd;
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    // Zero is not an error and sets no errno, so a loop that simply retried until all bytes were
    // out would never end.
    if (fault_ == Fault::ZeroWrite) return 0;
    if (fault_ == Fault::HalfThenFull) {
      if (wroteHalf_) return Fail(ENOSPC);
      wroteHalf_ = true;
      // A short write is legal, so the writer comes back for the rest and then meets the full
      // disk. Of the 8 bytes of "new data", 4 are written first.
      return PosixFileOps::Write(fd, data, size / 2);
    }
    return PosixFileOps::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    bool folder = folders_.count(fd) > 0;
    if (fault_ == Fault::FileSync && !folder) return Fail(EIO);
    if (fault_ == Fault::FolderSync && folder) return Fail(EIO);
    return PosixFileOps::Fsync(fd);
  }
  int Close(int fd) override {
    // Forgotten before closing, because the system may give the same number to the next file
    // opened, which would then pass for a folder.
    bool folder = folders_.erase(fd) > 0;
    // The descriptor is really closed even when an error is then reported, so the faulty case
    // leaks none.
    int result = PosixFileOps::Close(fd);
    if (fault_ == Fault::Close && !folder) return Fail(EIO);
    return result;
  }
  int Rename(const char* from, const char* to) override {
    // A write can rename twice, once onto the backup and once onto the target; the suffix tells
    // which one is to fail.
    bool toBackup = std::string_view(to).ends_with(".bak");
    if (fault_ == Fault::Rename && !toBackup) return Fail(EACCES);
    if (fault_ == Fault::BackupRename && toBackup) return Fail(EACCES);
    return PosixFileOps::Rename(from, to);
  }
  int Link(const char* existing, const char* created) override {
    if (fault_ == Fault::LinkRefused) return Fail(EPERM);
    return PosixFileOps::Link(existing, created);
  }

 private:
  // Follows the POSIX convention of returning -1 with the cause in errno.
  static int Fail(int error) {
    errno = error;
    return -1;
  }

  Fault fault_;
  // Not reset, so an object serves for one faulty write.
  bool wroteHalf_ = false;
  std::set<int> folders_;
};

TEST(WholeFile, FailedWriteLeavesTheOldFileAndNoLitter) {
  struct Case {
    Fault fault;
    const char* name;
    bool succeeds;
    const char* contentAfter;
    const char* backupAfter;  // nullptr: no backup file
  };
  // The old file is "old"/"older" in the backup; each write tries to store "new data".
  const Case cases[] = {
      {Fault::CreateTemp, "create temp", false, "old", "older"},
      {Fault::HalfThenFull, "disk full half-way", false, "old", "older"},
      {Fault::ZeroWrite, "write makes no progress", false, "old", "older"},
      {Fault::FileSync, "file sync", false, "old", "older"},
      {Fault::Close, "close", false, "old", "older"},
      {Fault::Rename, "rename", false, "old", "old"},
      {Fault::BackupRename, "backup rename", false, "old", "older"},
      // The rename happened, so the new file is in place, but it may not survive a power
      // cut; the caller hears about it.
      {Fault::FolderSync, "folder sync", false, "new data", "old"},
      // Without hard links the backup is copied instead.
      {Fault::LinkRefused, "no hard links", true, "new data", "old"},
  };
  // The expected contents show the order of steps. A failed backup rename leaves "old" and
  // "older", while a failed target rename leaves "old" in both, as the backup has already been
  // replaced by then.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir tmp;
    const std::filesystem::path file = tmp / "vehiclesInfo.dat";
    const AtomicWriteOptions backup{.keepBackup = true};
    ASSERT_TRUE(WholeFile::WriteAtomic(file, "older"));
    ASSERT_TRUE(WholeFile::WriteAtomic(file, "old", backup));

    FaultyOps ops(c.fault);
    IoResult result = WholeFile::WriteAtomic(file, "new data", backup, ops);
    EXPECT_EQ(result.ok, c.succeeds);
    EXPECT_EQ(result.reason.empty(), c.succeeds) << result.reason;
    EXPECT_EQ(ReadText(file), c.contentAfter);
    EXPECT_EQ(ReadText(WholeFile::BackupPath(file)), c.backupAfter);
    // A leftover temporary file or staged backup link would be a third name.
    EXPECT_EQ(tmp.Entries(),
              (std::vector<std::string>{"vehiclesInfo.dat", "vehiclesInfo.dat.bak"}));
  }
}

TEST(WholeFile, FailureReasonNamesTheCause) {
  testing::TempDir tmp;
  FaultyOps ops(Fault::HalfThenFull);
  IoResult result = WholeFile::WriteAtomic(tmp / "f", "payload", {}, ops);
  ASSERT_FALSE(result);
  // Cleaning up after the failure makes further system calls that may change errno, so the reason
  // must come from the write that failed.
  EXPECT_NE(result.reason.find(std::strerror(ENOSPC)), std::string::npos) << result.reason;
  // There was no earlier file, so neither a target nor a half-written temporary file may remain.
  EXPECT_TRUE(tmp.Entries().empty());
}

}  // namespace
}  // namespace kl
