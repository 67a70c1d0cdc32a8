/*
 * Keeps preferences in a map that answers reads, and carries changes to a database through a queue
 * keyed by name. A plain write updates values_, queues the key's new state, then tries to commit
 * the whole queue in one transaction. A refused batch goes back into the queue and a background
 * thread retries it until it gets through or Finish stops it. queueMutex_ guards the queue and its
 * flags, databaseMutex_ the connection; code that needs both takes databaseMutex_ first. values_
 * has no lock, so the retry thread must stay away from it.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefsDatabase.h"

namespace kl {
namespace {

// A write on the frame never waits for another process's lock; the retry thread and
// the player's deliberate purchases wait this long, and Close tries this many times.
constexpr int kRetryWaitMs = 100;
constexpr int kCloseAttempts = 5;
constexpr auto kRetryPause = std::chrono::milliseconds(200);

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
  return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, {}));
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file) {
  PrefsMap loaded;
  std::unique_ptr<PrefsDatabase> database = PrefsDatabase::Open(file, loaded);
  return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(database), std::move(loaded)));
}

PrefsStore::PrefsStore(std::unique_ptr<PrefsDatabase> database, PrefsMap values)
    : database_(std::move(database)), values_(std::move(values)) {
  // Started in the body, once the mutexes and flags the loop uses exist. A store without a
  // database gets no thread, and Finish returns early for it.
  if (database_) retrier_ = std::thread([this] { RetryLoop(); });
}

PrefsStore::~PrefsStore() { Finish(); }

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
  std::unique_lock lock(databaseMutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;  // the retry thread is writing the queue right now
  std::string error;
  // With databaseMutex_ held no commit is under way, so the count covers just what is waiting in
  // the queue.
  if (UnsavedCount() > 0 && !WriteQueue(0, nullptr, error)) NoteFailure(error);
  if (!database_->Checkpoint(error)) LogWarning("prefs: cannot fold the journal: " + error);
}

void PrefsStore::Persist(std::optional<std::string_view> key, bool clearAll) {
  if (!database_) return;
  {
    std::lock_guard queue(queueMutex_);
    if (clearAll) {
      queue_.clear();
      queueClear_ = true;
      ++clearGeneration_;
    } else {
      // The state is read back from values_, so callers must change the map before they call this.
      // A key no longer there is queued as nullopt, a removal.
      auto found = values_.find(*key);
      std::optional<PrefValue> value;
      if (found != values_.end()) value = found->second;
      queue_.insert_or_assign(std::string(*key), std::move(value));
    }
  }
  // queueMutex_ has to be free by now: WriteQueue locks it again, and a std::mutex cannot be taken
  // twice by one thread.
  std::unique_lock lock(databaseMutex_, std::try_to_lock);
  if (!lock.owns_lock()) {
    WantRetry();  // the retry thread is writing; it takes this write along
    return;
  }
  std::string error;
  if (!WriteQueue(0, nullptr, error)) {
    NoteFailure(error);
    lock.unlock();
    WantRetry();
  }
}

void PrefsStore::WantRetry() {
  {
    std::lock_guard queue(queueMutex_);
    retryWanted_ = true;
  }
  wake_.notify_one();
}

bool PrefsStore::WriteQueue(int waitMs, const Pending* extra, std::string& error) {
  Batch batch;
  {
    std::lock_guard queue(queueMutex_);
    batch.entries = std::move(queue_);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly
    // before new writes land in it.
    queue_.clear();
    batch.clearAll = queueClear_;
    queueClear_ = false;
    // Remembers which DeleteAll the batch belongs to, so that a failed commit can tell whether
    // another one came while it ran.
    batch.generation = clearGeneration_;
    // Still unsaved while the commit runs (on the retry thread it may wait on a lock).
    inFlight_ = batch.entries.size() + (batch.clearAll ? 1 : 0);
  }
  PrefsChange change;
  change.clearAll = batch.clearAll;
  auto add = [&change](const Pending& entries) {
    // The change holds pointers into the batch and `extra`, not copies, so both must stay
    // untouched until Commit returns. Null marks a removal.
    for (const auto& [name, value] : entries) change.entries.emplace_back(name, value ? &*value : nullptr);
  };
  add(batch.entries);
  if (extra) add(*extra);  // later in the transaction, so they win over queued ones

  // Set on each call because the connection is shared: a plain write passes 0, the retry thread
  // 100, and either would otherwise inherit the other's wait.
  database_->SetBusyTimeout(waitMs);
  const bool committed = database_->Commit(change, error);
  {
    std::lock_guard queue(queueMutex_);
    inFlight_ = 0;
  }
  if (committed) {
    // Logged from the main thread only, so the line keeps its place in the trace.
    if (std::this_thread::get_id() != retrier_.get_id() && failing_.exchange(false)) {
      Log("prefs: writing to " + database_->File().string() + " works again");
    }
    return true;
  }
  std::lock_guard queue(queueMutex_);
  // Cleared again meanwhile: what the batch held is gone anyway.
  if (batch.generation != clearGeneration_) return false;
  queueClear_ = queueClear_ || batch.clearAll;
  // try_emplace keeps an entry queued during the commit. If the batch held volume=3 and the main
  // thread has since queued volume=5, the 5 stays and the 3 is dropped.
  for (auto& [name, value] : batch.entries) queue_.try_emplace(name, std::move(value));
  return false;
}

void PrefsStore::NoteFailure(const std::string& error) {
  // One line per run of failures: a full disk would otherwise log on every write.
  if (!failing_.exchange(true)) {
    LogError("prefs: cannot write to " + database_->File().string() + " (" + error +
             "); keeping the value in memory and retrying");
  }
}

void PrefsStore::RetryLoop() {
  std::unique_lock queue(queueMutex_);
  for (;;) {
    // Only refused writes are this thread's business: a write that gets through at
    // once must be on disk when it returns, never handed over here.
    wake_.wait(queue, [this] { return stop_ || retryWanted_; });
    if (stop_) return;
    // Reached after a successful pass, or when a main-thread write has already taken the queue
    // along. Only here is the request cleared, so writes queued during a commit get another pass.
    if (queue_.empty() && !queueClear_) {
      retryWanted_ = false;
      continue;
    }
    // Released before databaseMutex_ is taken, to keep the lock order and let the main thread
    // queue writes during the commit.
    queue.unlock();
    bool written;
    {
      std::lock_guard lock(databaseMutex_);
      std::string error;
      written = WriteQueue(kRetryWaitMs, nullptr, error);
    }
    queue.lock();
    // Pauses with databaseMutex_ free, so main-thread writes can get in between attempts. Finish
    // cuts the pause short through stop_.
    if (!written) wake_.wait_for(queue, kRetryPause, [this] { return stop_; });
  }
}

bool PrefsStore::SetAtomically(std::span<const Entry> entries) {
  Pending change;
  // For a repeated key the last entry wins, as in the loop over values_ below: a=1 followed by a=2
  // stores 2 in both places.
  for (const Entry& entry : entries) change.insert_or_assign(std::string(entry.key), entry.value);
  if (database_) {
    std::lock_guard lock(databaseMutex_);
    std::string error;
    if (!WriteQueue(kRetryWaitMs, &change, error)) {
      LogError("prefs: cannot write to " + database_->File().string() + " (" + error + "); nothing was changed");
      return false;
    }
  }
  for (const Entry& entry : entries) {
    if (!entry.value) {
      values_.erase(std::string(entry.key));
      continue;
    }
    TraceLine("pref", std::string(entry.key) + "=" + FormatValue(*entry.value));
    values_.insert_or_assign(std::string(entry.key), *entry.value);
  }
  return true;
}

bool PrefsStore::SetTogether(std::span<const Entry> entries) {
  for (const Entry& entry : entries) {
    if (!entry.value) {
      values_.erase(std::string(entry.key));
      continue;
    }
    TraceLine("pref", std::string(entry.key) + "=" + FormatValue(*entry.value));
    values_.insert_or_assign(std::string(entry.key), *entry.value);
  }
  if (!database_) return true;
  {
    // One queue, written whole in one transaction, keeps them together on every retry.
    std::lock_guard queue(queueMutex_);
    for (const Entry& entry : entries) queue_.insert_or_assign(std::string(entry.key), entry.value);
  }
  // Waits for the mutex instead of trying it, because the result must be known. If the retry
  // thread took these entries first, it has either committed them or put them back by the time it
  // lets go.
  std::unique_lock lock(databaseMutex_);
  std::string error;
  if (WriteQueue(kRetryWaitMs, nullptr, error)) return true;
  NoteFailure(error);
  lock.unlock();
  WantRetry();
  return false;
}

std::size_t PrefsStore::UnsavedCount() const {
  std::lock_guard queue(queueMutex_);
  // A key both in flight and queued again counts twice, and a pending clear counts as one: two
  // queued keys, a clear and three in flight give 6.
  return queue_.size() + (queueClear_ ? 1 : 0) + inFlight_;
}

std::vector<std::string> PrefsStore::Finish() {
  std::vector<std::string> lost;
  if (!database_) return lost;
  {
    std::lock_guard queue(queueMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // Joined before databaseMutex_ is locked, since the thread may need that mutex to finish its
  // last write; the other order would deadlock.
  if (retrier_.joinable()) retrier_.join();

  std::lock_guard lock(databaseMutex_);
  std::string error;
  // UnsavedCount and WriteQueue lock queueMutex_ themselves, so it is taken only after this loop.
  for (int attempt = 0; attempt < kCloseAttempts && UnsavedCount() > 0; ++attempt) {
    if (WriteQueue(kRetryWaitMs, nullptr, error)) break;
  }
  std::lock_guard queue(queueMutex_);
  const std::string file = database_->File().string();
  if (queueClear_) {
    LogError("prefs: could not clear " + file + " (" + error + ")");
    lost.emplace_back("(every key)");
  }
  std::vector<const Pending::value_type*> left;
  for (const auto& entry : queue_) left.push_back(&entry);
  // Sorted through pointers so the log and the returned list follow key order, not hash order. The
  // pointers hold until queue_ is cleared below.
  std::sort(left.begin(), left.end(), [](auto* a, auto* b) { return a->first < b->first; });
  for (const auto* entry : left) {
    const auto& [name, value] = *entry;
    LogError("prefs: could not write " + name + (value ? "=" + FormatValue(*value) : " (removal)") + " to " +
             file + " (" + error + "); it is lost");
    lost.push_back(name);
  }
  // Emptied so that a second Finish, such as the destructor's, does not report the same keys
  // again.
  queue_.clear();
  queueClear_ = false;
  return lost;
}

std::string PrefsStore::FormatValue(const PrefValue& value) {
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  char text[32];
  std::to_chars_result end = std::holds_alternative<int>(value)
                                 ? std::to_chars(text, text + sizeof text, std::get<int>(value))
                                 : std::to_chars(text, text + sizeof text, std::get<float>(value));
  // to_chars writes no terminating zero, so the length comes from end.ptr.
  return std::string(text, end.ptr);
}

}  // namespace kl
