#include "platform/prefs/PlayerPrefs.h"
#include "platform/engine/RunServices.h"

#include <memory>

namespace kl {
namespace {

std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
  return store;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
  // Close the old file first so reopening the same path never has two connections.
  Current().reset();
  Current() = PrefsStore::OpenFile(file);
  return Current()->IsPersistent();
}

bool PlayerPrefs::Close() {
  bool written = Current()->Finish().empty();
  Current() = PrefsStore::InMemory();
  return written;
}

PrefsStore& PlayerPrefs::Store() { return *Current(); }

const RunServices::Piece kPrefsPiece("preferences", [] { PlayerPrefs::Close(); });

}  // namespace kl
