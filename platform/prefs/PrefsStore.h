#pragma once
// The preferences store: integers, floats and strings by key. Reads come from an
// in-memory copy and never touch the disk; each write updates the copy and, for a
// file-backed store, is committed and synced before the call returns.
//
// A key holds one type at a time: setting it with another type replaces it, and
// reading it as another type gives the fallback. Every write prints "pref: KEY=VALUE".
// A write the file refuses (disk full, locked by another process) is logged once; the
// value still reads back for this run and a background thread retries it, so a locked
// file never holds the frame up. Close retries once more, waiting a little, and logs
// every value that still could not be written.
// Main thread only, like the rest of the game (the retry thread is the store's own).
#include <filesystem>
#include <memory>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace kl {

class PrefsDatabase;

class PrefsStore {
 public:
  static std::unique_ptr<PrefsStore> InMemory();
  // Never null: an unusable file is moved aside, or the store falls back to memory.
  static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file);

  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // False when the values live only in memory and end with the process.
  bool IsPersistent() const { return database_ != nullptr; }

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Every write is already durable; this retries writes that failed and folds the
  // journal into the main file.
  void Save();

  // Several keys in one transaction (a value of nullopt removes the key): on disk and
  // in memory all of them or none. False, with nothing changed and a log line, when the
  // file refused it; a store in memory always takes it. Waits for a lock a little
  // longer than a plain write, since the caller is a deliberate action of the player.
  struct Entry {
    std::string_view key;
    std::optional<PrefValue> value;
  };
  bool SetAtomically(std::span<const Entry> entries);
  // Several keys that go to disk in one transaction, applied in memory at once: refused,
  // they are retried together like plain writes and reported by Finish when still
  // unwritten. For changes that must not be undone by a refusal (settling a purchase
  // already charged). True when they reached the file now.
  bool SetTogether(std::span<const Entry> entries);

  // Stops the retry thread and tries the writes still refused once more, waiting a
  // little for a lock. Returns the keys that could not be written (each one logged);
  // the store keeps working in memory afterwards. The destructor calls it.
  std::vector<std::string> Finish();
  // Writes refused so far and not yet retried successfully.
  std::size_t UnsavedCount() const;

  // How a value appears in the trace: ints in decimal, floats in the shortest text
  // that reads back to the same float, strings as they are.
  static std::string FormatValue(const PrefValue& value);

 private:
  PrefsStore(std::unique_ptr<PrefsDatabase> database, PrefsMap values);

  // Refused writes by key: a value, or nullopt for a removal.
  using Pending = std::unordered_map<std::string, std::optional<PrefValue>, PrefKeyHash, std::equal_to<>>;
  struct Batch {
    Pending entries;
    bool clearAll = false;
    std::uint64_t generation = 0;  // of DeleteAll, when the batch was taken
  };

  void Set(std::string_view key, PrefValue value);
  // Queues `key`'s current value (or everything, for DeleteAll) and writes the queue at
  // once unless the retry thread is busy writing it.
  void Persist(std::optional<std::string_view> key, bool clearAll);
  // With databaseMutex_ held: writes the queue, plus `extra` in the same transaction.
  // On failure the queue is put back (newer writes win) and `extra` is dropped.
  bool WriteQueue(int waitMs, const Pending* extra, std::string& error);
  void NoteFailure(const std::string& error);
  void WantRetry();
  void RetryLoop();

  std::unique_ptr<PrefsDatabase> database_;
  PrefsMap values_;

  std::mutex databaseMutex_;  // one user of the connection at a time
  mutable std::mutex queueMutex_;
  std::condition_variable wake_;
  Pending queue_;
  bool queueClear_ = false;
  std::size_t inFlight_ = 0;  // entries of the commit under way
  std::uint64_t clearGeneration_ = 0;
  bool retryWanted_ = false;
  bool stop_ = false;
  std::atomic<bool> failing_{false};
  std::thread retrier_;
};

}  // namespace kl
