#include "platform/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <system_error>

#include "platform/engine/Log.h"

namespace kl {
namespace {

// Until the store sets its own: long enough to ride out another process's short
// transaction.
constexpr int kBusyTimeoutMs = 100;

// Errors that mean the file itself is not a store we can use. Anything else (locked,
// out of memory, no permission) says nothing about the file, so it is left alone.
bool MeansUnusableFile(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a database, but not with our table
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
      return true;
    default:
      return false;
  }
}

std::string TimestampSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, ".corrupt-%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Renames the file and its journal aside so they can be looked at later; the shared
// memory index is only a cache of the journal and is removed.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
  std::string suffix = TimestampSuffix();
  aside = WithSuffix(file, suffix);
  std::error_code ec;
  // The suffix has one-second resolution and rename replaces an existing target, so a second file
  // in the same second gets -2, the next -3.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
    aside = WithSuffix(file, suffix + "-" + std::to_string(n));
  }
  std::filesystem::rename(file, aside, ec);
  if (ec) return false;
  std::error_code ignored;
  // SQLite finds the journal by the database's name plus -wal, so it moves under the matching name
  // and does not stay beside the new file. It may not exist, so errors are ignored.
  std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ignored);
  std::filesystem::remove(WithSuffix(file, "-shm"), ignored);
  return true;
}

bool LoadRow(sqlite3_stmt* row, PrefsMap& loaded) {
  const char* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
  std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 value = sqlite3_column_int64(row, 1);
      // Only ints are written; a wider value came from elsewhere and is clamped.
      if (value > INT_MAX || value < INT_MIN) {
        // For example, 3000000000 becomes 2147483647.
        sqlite3_int64 clamped = value > INT_MAX ? INT_MAX : INT_MIN;
        LogWarning("prefs: key '" + name + "' holds " + std::to_string(value) +
                   ", wider than an int; using " + std::to_string(clamped));
        value = clamped;
      }
      loaded[std::move(name)] = static_cast<int>(value);
      return true;
    }
    case SQLITE_FLOAT:
      loaded[std::move(name)] = static_cast<float>(sqlite3_column_double(row, 1));
      return true;
    case SQLITE_TEXT: {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
      loaded[std::move(name)] =
          std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
      return true;
    }
    default:
      LogWarning("prefs: ignoring key '" + name + "' with a value that is not a number or text");
      return false;
  }
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                   PrefsMap& loaded) {
  std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(file));
  std::string error;
  int code = database->OpenAndLoad(loaded, error);
  if (code == SQLITE_OK) return database;
  database->Close();
  loaded.clear();

  std::error_code ec;
  std::filesystem::path aside;
  // A link in the store's place is damage like a garbled file: set aside, start afresh.
  const bool link = std::filesystem::is_symlink(file, ec);
  if (link) error = "it is a symbolic link";
  if (!link && (!MeansUnusableFile(code) || !std::filesystem::is_regular_file(file, ec))) {
    LogError("prefs: cannot open " + file.string() + " (" + error +
             "); preferences are kept in memory for this run");
    return nullptr;
  }
  if (!MoveAside(file, aside)) {
    LogError("prefs: " + file.string() + " is unreadable (" + error +
             ") and cannot be moved aside; preferences are kept in memory for this run");
    return nullptr;
  }
  LogWarning("prefs: " + file.string() + " is unreadable (" + error + "); moved to " +
             aside.string() + " and starting with empty preferences");
  code = database->OpenAndLoad(loaded, error);
  if (code == SQLITE_OK) return database;
  database->Close();
  loaded.clear();
  LogError("prefs: cannot create " + file.string() + " (" + error +
           "); preferences are kept in memory for this run");
  return nullptr;
}

PrefsDatabase::~PrefsDatabase() { Close(); }

// Works on a half-opened object and when called twice, since SQLite ignores null handles.
// Statements go first because they belong to the connection.
void PrefsDatabase::Close() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &clear_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

int PrefsDatabase::OpenAndLoad(PrefsMap& loaded, std::string& error) {
  // The store is never a link: SQLite would write through it (and put its journal beside
  // the target). It refuses a link anywhere in the path, so the folder's own path is
  // resolved first: a data folder reached through a link is fine.
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::weakly_canonical(file_.parent_path().empty() ? "." : file_.parent_path(), ec);
  const std::filesystem::path path = ec ? file_ : folder / file_.filename();
  int code = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                 SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE,
                             nullptr);
  if (code != SQLITE_OK) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return code;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // WAL keeps a commit to one synced append; synchronous=FULL makes that sync happen
  // before every commit returns, so each write survives a power cut.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  code = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return code;
  }

  // A truncated file can still open cleanly; the check walks every page.
  sqlite3_stmt* check = nullptr;
  if ((code = Prepare(check, "PRAGMA quick_check(1)", error)) != SQLITE_OK) return code;
  code = sqlite3_step(check);
  std::string verdict = code == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                            : sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (code != SQLITE_ROW) {
    error = verdict;
    return code;
  }
  if (verdict != "ok") {
    error = verdict;
    return SQLITE_CORRUPT;
  }

  sqlite3_stmt* rows = nullptr;
  if ((code = Prepare(rows, "SELECT key, value FROM prefs", error)) != SQLITE_OK) return code;
  while ((code = sqlite3_step(rows)) == SQLITE_ROW) LoadRow(rows, loaded);
  if (code != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    sqlite3_finalize(rows);
    return code;
  }
  sqlite3_finalize(rows);

  if ((code = Prepare(begin_, "BEGIN IMMEDIATE", error)) != SQLITE_OK) return code;
  if ((code = Prepare(commit_, "COMMIT", error)) != SQLITE_OK) return code;
  if ((code = Prepare(rollback_, "ROLLBACK", error)) != SQLITE_OK) return code;
  if ((code = Prepare(upsert_,
                      "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                      error)) != SQLITE_OK) {
    return code;
  }
  if ((code = Prepare(erase_, "DELETE FROM prefs WHERE key = ?1", error)) != SQLITE_OK) return code;
  return Prepare(clear_, "DELETE FROM prefs", error);
}

int PrefsDatabase::Prepare(sqlite3_stmt*& statement, const char* sql, std::string& error) {
  int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) error = sqlite3_errmsg(db_);
  return code;
}

// The message is read before the reset. Resetting readies the statement for its next run, and
// clearing the bindings lets go of pointers into the caller's memory.
bool PrefsDatabase::Step(sqlite3_stmt* statement, std::string& error) {
  int code = sqlite3_step(statement);
  bool done = code == SQLITE_DONE || code == SQLITE_ROW;
  if (!done) error = sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

// A null value means delete, and deleting an absent key succeeds. Text is bound without a copy, so
// key and value must stay alive until Step returns.
bool PrefsDatabase::StoreEntry(std::string_view key, const PrefValue* value, std::string& error) {
  sqlite3_stmt* statement = value ? upsert_ : erase_;
  // An empty view may have no data pointer, which SQLite would store as NULL.
  sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                    SQLITE_STATIC);
  if (value) {
    if (const int* i = std::get_if<int>(value)) {
      sqlite3_bind_int(statement, 2, *i);
    } else if (const float* f = std::get_if<float>(value)) {
      // Every finite float fits a double exactly, so LoadRow's cast back returns the same value.
      sqlite3_bind_double(statement, 2, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_text(statement, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
  }
  return Step(statement, error);
}

// All or nothing: the clear runs first, then the entries in order, so clearAll with a = 1 leaves a
// as the sole row. The first failure skips the rest.
bool PrefsDatabase::Commit(const PrefsChange& change, std::string& error) {
  if (!Step(begin_, error)) return false;
  bool ok = !change.clearAll || Step(clear_, error);
  for (const auto& [key, value] : change.entries) {
    if (!ok) break;
    ok = StoreEntry(key, value, error);
  }
  if (ok) ok = Step(commit_, error);
  // Some errors make SQLite roll back by itself, and autocommit is then on again. Otherwise the
  // transaction is still open and would make the next BEGIN fail. The rollback's own message is
  // dropped so that the caller sees the first cause.
  if (!ok && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Step(rollback_, ignored);
  }
  return ok;
}

// A passive checkpoint copies what it can without waiting for readers or writers, so success may
// still leave part of the journal uncopied.
bool PrefsDatabase::Checkpoint(std::string& error) {
  int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (code != SQLITE_OK) error = sqlite3_errmsg(db_);
  return code == SQLITE_OK;
}

}  // namespace kl

namespace kl {

// Replaces the short wait set in OpenAndLoad; zero or less makes a locked file fail at once.
void PrefsDatabase::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

}  // namespace kl
