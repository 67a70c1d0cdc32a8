#pragma once
// The SQLite file behind the preferences store: one row per key, WAL journal, every
// commit synced before it returns, statements prepared once.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kl {

class PrefsDatabase {
 public:
  // Opens (or creates) the file and loads every row into `loaded`. A file that is not
  // a usable store is renamed aside with a timestamp and a fresh one is made, so a
  // damaged file never stops the game from starting. Returns null only when no file
  // can be used at all; the caller then keeps preferences in memory.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefsMap& loaded);

  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Applies the change as one transaction; false and a reason when nothing was stored.
  bool Commit(const PrefsChange& change, std::string& error);
  // Folds the journal back into the main file.
  bool Checkpoint(std::string& error);
  // How long a commit waits for another connection's lock before giving up.
  void SetBusyTimeout(int milliseconds);

  const std::filesystem::path& File() const { return file_; }

 private:
  explicit PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {}

  // SQLite's result code of the first failing step (0 on success) and its message.
  int OpenAndLoad(PrefsMap& loaded, std::string& error);
  int Prepare(sqlite3_stmt*& statement, const char* sql, std::string& error);
  bool Step(sqlite3_stmt* statement, std::string& error);
  bool StoreEntry(std::string_view key, const PrefValue* value, std::string& error);
  void Close();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

}  // namespace kl
