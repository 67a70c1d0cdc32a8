#pragma once
// The game's preferences, process-wide. Until Open is called (unit tests, tools) the
// values live in memory only; Open switches to the file in the data folder.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace kl {

class PlayerPrefs {
 public:
  // The store's file name inside the data folder.
  static constexpr std::string_view kFileName = "prefs.sqlite";

  // Replaces the current store with the one in `file`. Returns false when the file
  // could not be used and the values are kept in memory for this run instead.
  static bool Open(const std::filesystem::path& file);
  // Closes the file and starts over with an empty in-memory store. Writes the file
  // refused during the run are tried once more; false when some are lost even so (each
  // one is logged).
  static bool Close();
  static PrefsStore& Store();

  static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
  static float GetFloat(std::string_view key, float fallback = 0.0f) {
    return Store().GetFloat(key, fallback);
  }
  static std::string GetString(std::string_view key, std::string_view fallback = {}) {
    return Store().GetString(key, fallback);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }

  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
  }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
};

}  // namespace kl
