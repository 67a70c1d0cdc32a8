// The file-backed store, on real SQLite files in a temporary folder.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/PrefsCapture.h"
#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

// Reads the whole file in binary, so bytes compare exactly. A file that cannot be opened gives an
// empty string rather than an error.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Picks out the set-aside stores by the ".corrupt-" in their names. A write-ahead log moved along
// with its store ends in "-wal" and is left out, so one damaged store counts as one entry.
std::vector<std::filesystem::path> MovedAside(const testing::TempDir& tmp) {
  std::vector<std::filesystem::path> found;
  for (const std::string& name : tmp.Entries()) {
    if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal")) {
      found.push_back(tmp / name);
    }
  }
  return found;
}

// The member order matters: file is built from tmp, and capture has its sinks in place before a
// test body opens a store. Stores are locals of the test bodies, so they close while the sinks and
// the folder still exist.
class PrefsFile : public ::testing::Test {
 protected:
  testing::TempDir tmp;
  std::filesystem::path file = tmp / "prefs.sqlite";
  testing::PrefsCapture capture;
};

TEST_F(PrefsFile, ValuesSurviveReopening) {
  {
    auto store = PrefsStore::OpenFile(file);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Cash", 30500);
    store->SetInt("Gold", -1);
    store->SetFloat("Volume", 0.1f);
    store->SetString("Mode", "Snow");
    store->SetString("PlayerName", "Tävvi \"the\" driver\n");
    store->SetString("", "empty key");
    store->SetInt("Level", 3);
    store->SetString("Level", "replaced");  // the type changes on disk too
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
  }
  auto store = PrefsStore::OpenFile(file);
  EXPECT_EQ(store->GetInt("Cash"), 30500);
  EXPECT_EQ(store->GetInt("Gold"), -1);
  EXPECT_EQ(store->GetFloat("Volume"), 0.1f);
  EXPECT_EQ(store->GetString("Mode"), "Snow");
  EXPECT_EQ(store->GetString("PlayerName"), "Tävvi \"the\" driver\n");
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_EQ(store->GetString("Level"), "replaced");
  // Level now holds a string, so reading it as an int gives the caller's default instead of a
  // conversion or the old 3.
  EXPECT_EQ(store->GetInt("Level", -1), -1);
  EXPECT_FALSE(store->HasKey("Gone"));

  store->DeleteAll();
  // Closing first makes the next line read the file, not this store's memory.
  store.reset();
  EXPECT_FALSE(PrefsStore::OpenFile(file)->HasKey("Cash"));
  EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

// The process ends without closing the store or calling Save, as a crash would.
TEST_F(PrefsFile, EachWriteIsOnDiskWhenItReturns) {
  // The store is opened after the fork, in the child alone, because an SQLite connection must not
  // be carried across one.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PrefsStore::OpenFile(file);
    store->SetInt("Cash", 123);
    store->SetString("Controls", "Tilt");
    // _exit skips destructors, so the store is never closed and the child does not delete the
    // temporary folder that the parent still needs. The exit code carries the child's IsPersistent
    // back, since an expectation failing in the child would go unseen.
    _exit(store->IsPersistent() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  auto store = PrefsStore::OpenFile(file);
  EXPECT_EQ(store->GetInt("Cash"), 123);
  EXPECT_EQ(store->GetString("Controls"), "Tilt");
}

TEST_F(PrefsFile, UnreadableFileIsMovedAsideAndAFreshStoreUsed) {
  // A real store with enough rows to span many pages, to be damaged below.
  {
    auto store = PrefsStore::OpenFile(file);
    // 400 values of 100 bytes are 40,000 bytes before keys and page overhead, which is what the
    // size check below relies on.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
  }
  const std::string healthy = ReadBytes(file);
  ASSERT_GT(healthy.size(), 40000u);

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The last three cases are cut from the healthy file. Half of it loses later pages, 50 bytes end
  // inside SQLite's 100-byte header, and 4096 bytes keep a whole header that describes a far
  // larger file than is there.
  const Case cases[] = {
      {"garbage", std::string(5000, '\x5a')},
      {"text file", "Cash=100\nGold=5\n"},
      {"truncated to half", healthy.substr(0, healthy.size() / 2)},
      {"truncated inside the header", healthy.substr(0, 50)},
      {"header of a larger file", healthy.substr(0, 4096)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir folder;
    const std::filesystem::path damaged = folder / "prefs.sqlite";
    // The temporary stream closes at the end of this statement, so the damaged bytes are in the
    // file before the store opens it.
    std::ofstream(damaged, std::ios::binary) << c.bytes;
    // Starting each case with no log lines lets the count of 1 and logs[0] below speak for this
    // case alone.
    capture.logs.clear();

    auto store = PrefsStore::OpenFile(damaged);
    ASSERT_TRUE(store->IsPersistent());
    // key0 was in the healthy file, so its absence shows that the truncated cases start empty
    // instead of keeping part of the old rows.
    EXPECT_FALSE(store->HasKey("key0"));
    ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_NE(capture.logs[0].text.find("moved to"), std::string::npos) << capture.logs[0].text;

    std::vector<std::filesystem::path> aside = MovedAside(folder);
    ASSERT_EQ(aside.size(), 1u);
    // The damaged file is kept byte for byte, so its contents could still be recovered by hand.
    EXPECT_EQ(ReadBytes(aside[0]), c.bytes);

    // The fresh store works and keeps what is written to it.
    store->SetInt("Cash", 5);
    store.reset();
    EXPECT_EQ(PrefsStore::OpenFile(damaged)->GetInt("Cash"), 5);
    // Still one: reopening the fresh store must not set it aside in turn.
    EXPECT_EQ(MovedAside(folder).size(), 1u);
  }
}

// A link in the store's place is never written through: it is set aside like damage
// and a fresh store starts; a folder reached through a link is an ordinary folder.
TEST_F(PrefsFile, LinkInTheStoresPlaceIsSetAsideNotWrittenThrough) {
  testing::TempDir elsewhere;
  const std::filesystem::path target = elsewhere / "other.sqlite";
  PrefsStore::OpenFile(target)->SetInt("Cash", 42);
  const std::string targetBytes = ReadBytes(target);
  // A sound store, a device that reads as endless zeros, and a target that does not exist.
  // Following the link would respectively change someone else's data, never reach an end, or
  // create a file elsewhere.
  const std::filesystem::path targets[] = {target, "/dev/zero", elsewhere / "missing.sqlite"};
  for (const std::filesystem::path& to : targets) {
    SCOPED_TRACE(to.string());
    testing::TempDir folder;
    std::filesystem::create_symlink(to, folder / "prefs.sqlite");
    capture.logs.clear();

    auto store = PrefsStore::OpenFile(folder / "prefs.sqlite");
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Cash"));
    store->SetInt("Gold", 3);
    store.reset();
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "prefs.sqlite"));
    EXPECT_EQ(PrefsStore::OpenFile(folder / "prefs.sqlite")->GetInt("Gold"), 3);
    ASSERT_EQ(MovedAside(folder).size(), 1u);
    // is_symlink looks at the entry itself, so this shows that the link was moved and not a copy
    // of what it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(MovedAside(folder)[0]));
  }
  EXPECT_EQ(ReadBytes(target), targetBytes);
  // The listing also proves that the dangling link's target was not created and that no journal
  // files were left beside the real one.
  EXPECT_EQ(elsewhere.Entries(), std::vector<std::string>{"other.sqlite"});

  std::filesystem::create_directory(tmp / "real");
  std::filesystem::create_directory_symlink(tmp / "real", tmp / "alias");
  PrefsStore::OpenFile(tmp / "alias/prefs.sqlite")->SetInt("Cash", 5);
  EXPECT_EQ(PrefsStore::OpenFile(tmp / "real/prefs.sqlite")->GetInt("Cash"), 5);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);  // the last case's, nothing since
}

// SQLite takes a zero-length file for a new, empty database, so there is nothing here to preserve
// or warn about.
TEST_F(PrefsFile, EmptyFileIsAFreshStoreNotDamage) {
  std::ofstream(file, std::ios::binary).flush();
  auto store = PrefsStore::OpenFile(file);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_TRUE(MovedAside(tmp).empty());
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
}

TEST_F(PrefsFile, DatabaseOfAnotherShapeIsMovedAside) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // This is a sound SQLite file whose prefs table lacks the key and value columns the store uses.
  // It opens without error, so the table's shape has to be checked as well as the file's
  // integrity.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, number INTEGER)", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = PrefsStore::OpenFile(file);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(MovedAside(tmp).size(), 1u);
  store->SetInt("Cash", 1);
  EXPECT_EQ(store->GetInt("Cash"), 1);
}

TEST_F(PrefsFile, UnusableFolderKeepsValuesInMemory) {
  auto store = PrefsStore::OpenFile(tmp / "missing-folder/prefs.sqlite");
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  store->SetInt("Cash", 9);
  EXPECT_EQ(store->GetInt("Cash"), 9);
  // The write is traced even though it can reach no file.
  EXPECT_EQ(capture.prefs, std::vector<std::string>{"Cash=9"});
}

// Another connection holding the write lock makes our writes fail the way a full or
// broken disk would: SQLite refuses the transaction.
TEST_F(PrefsFile, RefusedWritesAreLoggedKeptAndRetried) {
  auto store = PrefsStore::OpenFile(file);
  store->SetInt("Cash", 1);

  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &blocker), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would take none until its first
  // statement, and the store's writes would go through.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  store->SetInt("Cash", 2);
  store->SetString("Mode", "Night");
  store->DeleteKey("Cash");
  store->SetInt("Cash", 3);
  EXPECT_EQ(store->GetInt("Cash"), 3);
  EXPECT_EQ(store->GetString("Mode"), "Night");
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);  // one line for the whole outage
  // Cash=1, Cash=2, Mode=Night and Cash=3 make four. Refused writes are traced like the others,
  // while DeleteKey adds no line.
  EXPECT_EQ(capture.prefs.size(), 4u);

  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);

  store->Save();  // writes what was refused
  store.reset();
  auto reopened = PrefsStore::OpenFile(file);
  // Cash was set to 2, deleted and set to 3 during the outage, so the retry has to end on the
  // latest state, not on the deletion.
  EXPECT_EQ(reopened->GetInt("Cash"), 3);
  EXPECT_EQ(reopened->GetString("Mode"), "Night");
}

// What another connection sees in the file.
std::optional<std::string> OnDisk(const std::filesystem::path& file, const std::string& key) {
  // A separate connection sees committed data, not the store's memory. The result is empty both
  // when the key is absent and when the file cannot be opened, and opening read-only keeps a check
  // from creating the file.
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr);
    sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_STATIC);
    // SQLite converts an integer column to text here, so a stored 2 compares equal to "2". The
    // pointer dies with the statement, so the text is copied before sqlite3_finalize.
    if (sqlite3_step(row) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    sqlite3_finalize(row);
  }
  // A failed open can still leave a handle to free, so the close stands outside the if; closing
  // null does nothing.
  sqlite3_close(db);
  return value;
}

// Polls for about three seconds, 300 tries 10 ms apart, and checks once more after the last sleep.
// It returns as soon as the condition holds, so the full wait is spent only on a failure.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 300; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// Holds the file's write lock from construction until Release or destruction. Check locked after
// constructing: if the lock was not obtained, the store's writes succeed and the test proves
// nothing. It records the outcome at construction and stays true after Release.
class Blocker {
 public:
  explicit Blocker(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    locked = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~Blocker() { Release(); }
  void Release() {
    // Lets the destructor follow an explicit Release without closing the connection twice.
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }
  bool locked = false;

 private:
  sqlite3* db_ = nullptr;
};

// A refused write is retried off the frame: once the lock goes, the value reaches the
// file with no further write or save from the game.
TEST_F(PrefsFile, RefusedWritesReachTheFileByThemselvesOnceTheLockGoes) {
  auto store = PrefsStore::OpenFile(file);
  store->SetInt("Cash", 1);
  Blocker blocker(file);
  ASSERT_TRUE(blocker.locked);
  store->SetInt("Cash", 2);
  store->SetString("Mode", "Snow");
  EXPECT_EQ(store->GetInt("Cash"), 2);
  EXPECT_GT(store->UnsavedCount(), 0u);
  blocker.Release();
  // Polling the file rather than the store matters, because the store's memory has held the new
  // values since the calls above.
  EXPECT_TRUE(Eventually([&] { return OnDisk(file, "Cash") == "2" && OnDisk(file, "Mode") == "Snow"; }));
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

// At close the refused writes are tried once more; what still cannot be written is
// named in the log and reported, never dropped in silence.
TEST_F(PrefsFile, CloseRetriesAndReportsWhatItCouldNotWrite) {
  {
    auto store = PrefsStore::OpenFile(file);
    Blocker blocker(file);
    store->SetInt("Cash", 5);
    store->SetString("Controls", "Tilt");
    // The blocker is declared after the store, so it is destroyed first and the lock is free when
    // the store's destructor runs. The keys are still missing from the file below: once Finish has
    // reported a value as lost, closing does not write it after all.
    EXPECT_EQ(store->Finish(), (std::vector<std::string>{"Cash", "Controls"}));  // in key order
  }
  int named = 0;
  for (const auto& line : capture.logs) {
    named += line.level == LogLevel::Error && (line.text.find("could not write Cash=5") != std::string::npos ||
                                               line.text.find("could not write Controls=Tilt") != std::string::npos);
  }
  // Two lines, one per lost value. The error logged when the writes were first refused does not
  // match either text.
  EXPECT_EQ(named, 2);
  EXPECT_FALSE(OnDisk(file, "Cash"));

  // A lock that goes while Close waits: everything is written.
  auto store = PrefsStore::OpenFile(file);
  auto blocker = std::make_unique<Blocker>(file);
  store->SetInt("Gold", 9);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    blocker->Release();
  });
  // This is an expectation and not an assertion because an early return would destroy the thread
  // unjoined, which ends the process.
  EXPECT_TRUE(store->Finish().empty());
  release.join();
  EXPECT_EQ(OnDisk(file, "Gold"), "9");
}

// Keys set together hold in memory at once; refused, they are retried as one
// transaction, and close reports them when they never reached the file.
TEST_F(PrefsFile, KeysSetTogetherAreRetriedTogetherAndReportedWhenLost) {
  // An entry without a value deletes its key, so this pair removes Intent and sets Cash to 7.
  const PrefsStore::Entry close[] = {{"Intent", std::nullopt}, {"Cash", PrefValue(7)}};
  {
    auto store = PrefsStore::OpenFile(file);
    store->SetString("Intent", "open");
    Blocker blocker(file);
    // False means the file was not updated, yet memory already has both changes. SetAtomically
    // differs: when refused, it leaves memory as it was.
    EXPECT_FALSE(store->SetTogether(close));
    EXPECT_FALSE(store->HasKey("Intent"));
    EXPECT_EQ(store->GetInt("Cash"), 7);
    // The names come sorted, not in the order of the entries, and the deleted key counts as
    // unwritten too.
    EXPECT_EQ(store->Finish(), (std::vector<std::string>{"Cash", "Intent"}));
  }
  // Neither half was written: the old Intent remains and Cash never appeared. One without the
  // other would mean the pair had been split.
  EXPECT_EQ(OnDisk(file, "Intent"), "open");
  EXPECT_FALSE(OnDisk(file, "Cash"));

  auto store = PrefsStore::OpenFile(file);
  auto blocker = std::make_unique<Blocker>(file);
  EXPECT_FALSE(store->SetTogether(close));
  blocker->Release();
  // Whether a background retry or Finish itself writes the pair, nothing may be left to report.
  EXPECT_TRUE(store->Finish().empty());
  EXPECT_FALSE(OnDisk(file, "Intent"));
  EXPECT_EQ(OnDisk(file, "Cash"), "7");
}

TEST_F(PrefsFile, AtomicSetIsAllOrNothingOnDiskAndInMemory) {
  auto store = PrefsStore::OpenFile(file);
  store->SetInt("Cash", 500);
  const PrefsStore::Entry exchange[] = {{"Cash", PrefValue(400)}, {"Gold", PrefValue(1)}, {"Intent", std::nullopt}};
  {
    Blocker blocker(file);
    // The refusal leaves Cash at 500 and Gold unset, so a caller can treat false as an exchange
    // that never happened.
    EXPECT_FALSE(store->SetAtomically(exchange));
    EXPECT_EQ(store->GetInt("Cash"), 500);
    EXPECT_FALSE(store->HasKey("Gold"));
  }
  // Gives the exchange's deletion something to remove; without it the Intent checks below would
  // pass trivially.
  store->SetString("Intent", "x");
  EXPECT_TRUE(store->SetAtomically(exchange));
  EXPECT_EQ(store->GetInt("Cash"), 400);
  EXPECT_EQ(store->GetInt("Gold"), 1);
  EXPECT_FALSE(store->HasKey("Intent"));
  EXPECT_EQ(OnDisk(file, "Cash"), "400");
  EXPECT_EQ(OnDisk(file, "Gold"), "1");
  EXPECT_FALSE(OnDisk(file, "Intent"));
  // The entry after Gold is a deletion, which leaves no trace line, so Gold=1 is the last.
  EXPECT_EQ(capture.prefs.back(), "Gold=1");
}

TEST_F(PrefsFile, RefusedDeleteAllIsRetriedBeforeLaterWrites) {
  auto store = PrefsStore::OpenFile(file);
  store->SetInt("Cash", 1);
  store->SetInt("Gold", 2);

  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->DeleteAll();
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);

  // The lock is gone by now, so this write can succeed, but the pending wipe has to go first. Run
  // afterwards it would take Star with it, and if it were forgotten Cash and Gold would return on
  // reopening.
  store->SetInt("Star", 3);
  store.reset();
  auto reopened = PrefsStore::OpenFile(file);
  EXPECT_FALSE(reopened->HasKey("Cash"));
  EXPECT_FALSE(reopened->HasKey("Gold"));
  EXPECT_EQ(reopened->GetInt("Star"), 3);
}

TEST_F(PrefsFile, ForeignRowsAreClampedOrSkipped) {
  { PrefsStore::OpenFile(file); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Both numbers fit SQLite's 64-bit integers but not an int, whose largest value is 2147483647.
  // The blob and the NULL are of no type the store can hold.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES('big', 9000000000), ('small', -9000000000),"
                         "('blob', x'00ff'), ('null', NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  auto store = PrefsStore::OpenFile(file);
  EXPECT_EQ(store->GetInt("big"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetInt("small"), std::numeric_limits<int>::min());
  EXPECT_FALSE(store->HasKey("blob"));
  EXPECT_FALSE(store->HasKey("null"));
  // Two skipped rows and two clamped ones, each logged with its key.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
  int clamped = 0;
  for (const auto& line : capture.logs) {
    // The message must quote the number found in the file, not the clamped one, since the original
    // cannot be told from what GetInt returns.
    clamped += line.text.find("'big' holds 9000000000") != std::string::npos ||
               line.text.find("'small' holds -9000000000") != std::string::npos;
  }
  EXPECT_EQ(clamped, 2);
  // Odd rows are dealt with one by one; they do not condemn the whole file as damage would.
  EXPECT_TRUE(MovedAside(tmp).empty());
}

}  // namespace
}  // namespace kl
