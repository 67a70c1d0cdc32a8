#pragma once
// The preferences store: integers, floats and strings by key. Reads come from an
// in-memory copy and never touch the disk; each write updates the copy and, for a
// file-backed store, is committed and synced before the call returns.
//
// A key holds one type at a time: setting it with another type replaces it, and
// reading it as another type gives the fallback. Every write prints "pref: KEY=VALUE".
// A write the file refuses (disk full, locked) is logged; the value still reads back
// for this run and is written again with the next write that gets through.
// Main thread only, like the rest of the game.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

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

  // How a value appears in the trace: ints in decimal, floats in the shortest text
  // that reads back to the same float, strings as they are.
  static std::string FormatValue(const PrefValue& value);

 private:
  PrefsStore(std::unique_ptr<PrefsDatabase> database, PrefsMap values);

  void Set(std::string_view key, PrefValue value);
  // Writes `key` (or everything, for DeleteAll) together with any earlier failed writes.
  void Persist(std::optional<std::string_view> key, bool clearAll);

  std::unique_ptr<PrefsDatabase> database_;
  PrefsMap values_;
  // Keys whose last write did not reach the file, and whether a DeleteAll did not.
  std::unordered_set<std::string, PrefKeyHash, std::equal_to<>> unsaved_;
  bool unsavedClear_ = false;
  bool failing_ = false;
};

}  // namespace kl
