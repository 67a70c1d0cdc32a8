#include "game/progress/catalogue/VehiclesFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "tests/game/progress/catalogue/CatalogueFixture.h"

namespace kl::test {
namespace {

using Source = VehiclesFile::Source;

TEST(VehiclesFile, SaveKeepsTheFileItReplacesAsBackup) {
  testing::TempDir tmp;
  CapturedLog log;
  VehiclesFile file(tmp.Path());
  EXPECT_EQ(file.Load().source, Source::NotFound);

  std::vector<VehicleInfo> first = Designer();
  // The two catalogues differ in one lock, enough to tell which of them ended up as the main file
  // and which as the backup.
  std::vector<VehicleInfo> second = first;
  second[1].VehicleLocked = false;
  ASSERT_TRUE(file.Save(first));
  ASSERT_TRUE(file.Save(second));

  VehiclesFile::Loaded loaded = file.Load();
  EXPECT_EQ(loaded.source, Source::File);
  EXPECT_EQ(loaded.records, second);
  EXPECT_EQ(Decoded(ReadBytes(file.BackupPath())), first);
  EXPECT_EQ(tmp.Entries(), (std::vector<std::string>{"vehiclesInfo.dat", "vehiclesInfo.dat.bak"}));
  // The log has been captured since before the first Load, so this also shows that a missing file
  // is reported through source alone, without a line from this class.
  EXPECT_TRUE(log.lines.empty()) << log.All();
}

// A file cut short at every length: the loader says why, keeps the damaged bytes aside,
// and carries on with the backup, or with nothing when there is none.
TEST(VehiclesFile, TruncatedFileFallsBackOnTheBackupAtEveryLength) {
  const Bytes whole = DotnetFixture();
  const std::vector<VehicleInfo> older = Designer();
  const Bytes olderBytes = VehicleInfoCodec::Encode(older);
  TestOps ops;
  ops.skipSync = true;
  // Length 0 is included: an empty file counts as damaged, not as missing. The full length is left
  // out because that file is good.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(length));
    for (bool withBackup : {true, false}) {
      testing::TempDir tmp;
      CapturedLog log;
      VehiclesFile file(tmp.Path(), ops);
      WriteBytes(file.Path(), cut);
      if (withBackup) WriteBytes(file.BackupPath(), olderBytes);

      VehiclesFile::Loaded loaded = file.Load();
      EXPECT_TRUE(log.Mentions("vehiclesInfo.dat is unusable: ")) << log.All();
      // The bytes set aside must equal the cut file exactly, so nothing of the damaged data is
      // lost by recovering.
      EXPECT_EQ(ReadBytes(file.CorruptPath()), cut);
      if (withBackup) {
        EXPECT_EQ(loaded.source, Source::Backup);
        EXPECT_EQ(loaded.records, older);
        // Put back, so the next save keeps a good backup rather than the damaged file.
        EXPECT_EQ(ReadBytes(file.Path()), olderBytes);
      } else {
        // Nothing means that a file was there but no copy could be used; NotFound is kept for a
        // folder without a main file or a usable backup.
        EXPECT_EQ(loaded.source, Source::Nothing);
        EXPECT_TRUE(loaded.records.empty());
        EXPECT_TRUE(log.Mentions("keep the designer's records")) << log.All();
      }
    }
  }
}

// A flipped byte either still reads as a catalogue or is refused with a reason and the
// backup is used; it never yields half a catalogue.
TEST(VehiclesFile, FlippedByteIsReadWholeOrRefused) {
  const Bytes whole = DotnetFixture();
  const std::vector<VehicleInfo> original = Decoded(whole);
  const std::vector<VehicleInfo> older = Designer();
  TestOps ops;
  ops.skipSync = true;
  int refused = 0;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    SCOPED_TRACE(at);
    Bytes flipped = whole;
    // Inverting all eight bits guarantees a different byte, for example 0x01 becomes 0xFE.
    flipped[at] ^= 0xFF;
    testing::TempDir tmp;
    CapturedLog log;
    VehiclesFile file(tmp.Path(), ops);
    WriteBytes(file.Path(), flipped);
    WriteBytes(file.BackupPath(), VehicleInfoCodec::Encode(older));

    VehiclesFile::Loaded loaded = file.Load();
    if (loaded.source == Source::File) {
      // The number of records is compared, not their contents, since a flip inside a text or
      // number loads as a changed value.
      EXPECT_EQ(loaded.records.size(), original.size());
      EXPECT_TRUE(log.lines.empty()) << log.All();
    } else {
      ++refused;
      EXPECT_EQ(loaded.source, Source::Backup);
      EXPECT_EQ(loaded.records, older);
      EXPECT_TRUE(log.Mentions("vehiclesInfo.dat is unusable: ")) << log.All();
      EXPECT_EQ(ReadBytes(file.CorruptPath()), flipped);
    }
  }
  // Flips in the texts and numbers are data; most others break the structure.
  EXPECT_GT(refused, static_cast<int>(whole.size()) / 3);
}

TEST(VehiclesFile, UnreadableFileFallsBackOnTheBackup) {
  testing::TempDir tmp;
  CapturedLog log;
  VehiclesFile file(tmp.Path());
  std::filesystem::create_directory(file.Path());  // opens, but reading fails
  WriteBytes(file.BackupPath(), VehicleInfoCodec::Encode(Designer()));

  VehiclesFile::Loaded loaded = file.Load();
  EXPECT_EQ(loaded.source, Source::Backup);
  EXPECT_EQ(loaded.records, Designer());
  // A read error has its own wording, "cannot be read", while bytes that were read but do not
  // decode are called "unusable".
  EXPECT_TRUE(log.Mentions("vehiclesInfo.dat cannot be read: ")) << log.All();
}

// What is not a save file in the file's place (a FIFO would hang the garage, a link to
// /dev/zero read until memory ran out) is damage like any other: set aside, the backup
// put back, and the next save keeps that backup rather than the thing found.
TEST(VehiclesFile, SpecialFilesAreSetAsideAndTheBackupRestored) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a file larger than any save", [](const std::filesystem::path& p) { WriteBytes(p, Bytes(2u << 20, 0)); }},
  };
  std::vector<VehicleInfo> older = Designer();
  std::vector<VehicleInfo> bought = older;
  bought[1].VehicleLocked = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir tmp;
    CapturedLog log;
    VehiclesFile file(tmp.Path());
    ASSERT_TRUE(file.Save(older));
    ASSERT_TRUE(file.Save(bought));
    std::filesystem::remove(file.Path());
    c.make(file.Path());

    VehiclesFile::Loaded loaded = file.Load();
    EXPECT_EQ(loaded.source, Source::Backup);
    EXPECT_EQ(loaded.records, older);
    EXPECT_TRUE(log.Mentions("moved it aside as vehiclesInfo.dat.corrupt")) << log.All();
    EXPECT_EQ(Decoded(ReadBytes(file.Path())), older);

    ASSERT_TRUE(file.Save(bought));
    EXPECT_EQ(Decoded(ReadBytes(file.BackupPath())), older);
  }
}

TEST(VehiclesFile, WriteFailingHalfWayLeavesTheOldFiles) {
  testing::TempDir tmp;
  // This object uses the ordinary file operations to lay down two generations: after both saves
  // older is the backup and old the main file.
  VehiclesFile plain(tmp.Path());
  std::vector<VehicleInfo> older = Designer();
  std::vector<VehicleInfo> old = older;
  old[2].UpgradeNo = 4;
  ASSERT_TRUE(plain.Save(older));
  ASSERT_TRUE(plain.Save(old));

  TestOps ops;
  ops.halfThenFull = true;
  std::vector<VehicleInfo> next = old;
  next[1].VehicleLocked = false;
  // A second object on the same folder, this time with writes that run out of space part of the
  // way.
  IoResult result = VehiclesFile(tmp.Path(), ops).Save(next);
  EXPECT_FALSE(result);
  // The expected text comes from strerror, because its wording depends on the platform.
  EXPECT_NE(result.reason.find(std::strerror(ENOSPC)), std::string::npos) << result.reason;
  EXPECT_EQ(Decoded(ReadBytes(plain.Path())), old);
  EXPECT_EQ(Decoded(ReadBytes(plain.BackupPath())), older);
  // The exact listing also proves that the half-written temporary was removed.
  EXPECT_EQ(tmp.Entries(), (std::vector<std::string>{"vehiclesInfo.dat", "vehiclesInfo.dat.bak"}));
}

// Both copies damaged: the damaged file is set aside before the next save, which
// would otherwise keep it as the backup.
TEST(VehiclesFile, BothCopiesDamagedTheNextSaveKeepsNeitherAsItsBackup) {
  testing::TempDir tmp;
  CapturedLog log;
  VehiclesFile file(tmp.Path());
  const Bytes good = VehicleInfoCodec::Encode(Designer());
  // The copies are cut at different lengths, 40 and 30 bytes, so the checks can tell which one
  // turns up where.
  const Bytes badMain(good.begin(), good.begin() + 40);
  const Bytes badBackup(good.begin(), good.begin() + 30);
  WriteBytes(file.Path(), badMain);
  WriteBytes(file.BackupPath(), badBackup);
  EXPECT_EQ(file.Load().source, Source::Nothing);
  EXPECT_EQ(ReadBytes(file.CorruptPath()), badMain);

  std::vector<VehicleInfo> bought = Designer();
  bought[1].VehicleLocked = false;
  ASSERT_TRUE(file.Save(bought));
  EXPECT_EQ(Decoded(ReadBytes(file.Path())), bought);
  // Had Load left the damaged file in place, this save would have turned it into the backup.
  EXPECT_NE(ReadBytes(file.BackupPath()), badMain);
  // From here the rotation works as usual: the catalogue saved just before becomes the backup.
  ASSERT_TRUE(file.Save(Designer()));
  EXPECT_EQ(Decoded(ReadBytes(file.BackupPath())), bought);
}

TEST(VehiclesFile, MissingFileWithAGoodBackupIsRestoredFromIt) {
  testing::TempDir tmp;
  CapturedLog log;
  VehiclesFile file(tmp.Path());
  std::vector<VehicleInfo> bought = Designer();
  bought[2].VehicleLocked = false;
  WriteBytes(file.BackupPath(), VehicleInfoCodec::Encode(bought));

  VehiclesFile::Loaded loaded = file.Load();
  EXPECT_EQ(loaded.source, Source::Backup);
  EXPECT_EQ(loaded.records, bought);
  EXPECT_EQ(Decoded(ReadBytes(file.Path())), bought);
  EXPECT_TRUE(log.Mentions("vehiclesInfo.dat is missing; loaded the vehicles from vehiclesInfo.dat.bak")) << log.All();

  // A damaged backup alone is no save file at all.
  testing::TempDir other;
  VehiclesFile lone(other.Path());
  WriteBytes(lone.BackupPath(), Bytes(10, 0xAB));
  // Ten bytes that do not decode are no help, and with no main file either the result is the same
  // as on a first run. Nothing is written to the main path.
  EXPECT_EQ(lone.Load().source, Source::NotFound);
  EXPECT_FALSE(std::filesystem::exists(lone.Path()));
}

// Saves killed half-way leave their temporaries; the next load removes those of
// processes that are gone and leaves those of a writer still running.
TEST(VehiclesFile, LoadRemovesTheTemporariesOfKilledSaves) {
  // Gives the test a process id that has just ended. The child leaves through _exit so that it
  // does not run the test program's exit handlers or flush its buffers a second time, and waitpid
  // reaps it, since an unreaped child would still count as an existing process.
  pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  // The parent of the test process serves as the writer that is still running.
  const std::string alive = std::to_string(getppid());

  testing::TempDir tmp;
  CapturedLog log;
  VehiclesFile file(tmp.Path());
  ASSERT_TRUE(file.Save(Designer()));
  // Only the first two names qualify: they belong to the catalogue or its backup and carry the
  // dead id. The others have a living id, an id that is not a number, or another file's name.
  for (const std::string& name : std::vector<std::string>{".vehiclesInfo.dat.tmp-" + dead + "-0", ".vehiclesInfo.dat.bak.tmp-" + dead + "-7",
                                  ".vehiclesInfo.dat.tmp-" + alive + "-1", ".vehiclesInfo.dat.tmp-x-1",
                                  ".other.dat.tmp-" + dead + "-0"}) {
    WriteBytes(tmp / name, Bytes{1, 2, 3});
  }
  EXPECT_EQ(file.Load().source, Source::File);
  EXPECT_EQ(tmp.Entries(), (std::vector<std::string>{".other.dat.tmp-" + dead + "-0",
                                                     ".vehiclesInfo.dat.tmp-" + alive + "-1",
                                                     ".vehiclesInfo.dat.tmp-x-1", "vehiclesInfo.dat"}));
  // One line for each temporary removed.
  EXPECT_EQ(log.lines.size(), 2u) << log.All();
}

TEST(VehiclesFile, EveryFileOpenedIsClosed) {
  const Bytes good = VehicleInfoCodec::Encode(Designer());
  const Bytes bad(good.begin(), good.begin() + 40);
  struct Case {
    const char* name;
    const Bytes* main;    // nullptr: no file
    const Bytes* backup;  // nullptr: no backup
    Source source;
  };
  // The rows cover the four values of source; Nothing appears twice, with a damaged backup and
  // with none.
  const Case cases[] = {
      {"no file", nullptr, nullptr, Source::NotFound},
      {"good file", &good, nullptr, Source::File},
      {"damaged, good backup", &bad, &good, Source::Backup},
      {"damaged, damaged backup", &bad, &bad, Source::Nothing},
      {"damaged, no backup", &bad, nullptr, Source::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir tmp;
    CapturedLog log;
    TestOps ops;
    VehiclesFile file(tmp.Path(), ops);
    if (c.main) WriteBytes(file.Path(), *c.main);
    if (c.backup) WriteBytes(file.BackupPath(), *c.backup);
    EXPECT_EQ(file.Load().source, c.source);
    EXPECT_EQ(ops.opens, ops.closes);
    // The row without files must count no open at all, while the four rows with a main file must
    // count at least one, so equal totals cannot come from a counter that never moved.
    EXPECT_EQ(ops.opens > 0, c.main != nullptr);
  }
}

}  // namespace
}  // namespace kl::test
