#include "platform/prefs/PrefsStore.h"

#include <charconv>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefsDatabase.h"

namespace kl {

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
  return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}));
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
  PrefsMap loaded;
  std::unique_ptr<PrefsDatabase> database = PrefsDatabase::Open(file, loaded);
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(database), std::move(loaded)));
}

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database, PrefsMap values)
    : database_(std::move(database)), values_(std::move(values)) {}

PrefsStore::~PrefsStore() = default;

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  const std::string* value =
      found == values_.end() ? nullptr : std::get_if<std::string>(&found->second);
  return value ? *value : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void PrefsStore::Set(std::string_view key, PrefValue value) {
  std::string trace(key);
  trace += '=';
  trace += FormatValue(value);
  TraceLine("pref", trace);

  auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    found->second = std::move(value);
  }
  Persist(key, false);
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  Persist(key, false);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  Persist(std::nullopt, true);
}

void PrefsStore::Save() {
  if (!database_) return;
  if (unsavedClear_ || !unsaved_.empty()) Persist(std::nullopt, false);
  std::string error;
  if (!database_->Checkpoint(error)) LogWarning("prefs: cannot fold the journal: " + error);
}

void PrefsStore::Persist(std::optional<std::string_view> key, bool clearAll) {
  if (!database_) return;
  PrefsChange change;
  change.clearAll = clearAll || unsavedClear_;
  auto add = [&](std::string_view name) {
    auto found = values_.find(name);
    change.entries.emplace_back(name, found == values_.end() ? nullptr : &found->second);
  };
  // Clearing everything supersedes any earlier failed writes of single keys.
  if (!clearAll) {
    for (const std::string& name : unsaved_) add(name);
    if (key && !unsaved_.contains(*key)) add(*key);
  }

  std::string error;
  if (database_->Commit(change, error)) {
    unsaved_.clear();
    unsavedClear_ = false;
    if (failing_) Log("prefs: writing to " + database_->File().string() + " works again");
    failing_ = false;
    return;
  }
  if (clearAll) {
    unsaved_.clear();
    unsavedClear_ = true;
  } else if (key && !unsaved_.contains(*key)) {
    unsaved_.emplace(*key);
  }
  // One line per run of failures: a full disk would otherwise log on every write.
  if (!failing_) {
    LogError("prefs: cannot write to " + database_->File().string() + " (" + error +
             "); keeping the value in memory and retrying with the next write");
  }
  failing_ = true;
}

std::string PrefsStore::FormatValue(const PrefValue& value) {
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  char text[32];
  std::to_chars_result end = std::holds_alternative<int>(value)
                                 ? std::to_chars(text, text + sizeof text, std::get<int>(value))
                                 : std::to_chars(text, text + sizeof text, std::get<float>(value));
  return std::string(text, end.ptr);
}

}  // namespace kl
