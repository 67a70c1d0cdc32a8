#pragma once
// Whole-file reads and atomic whole-file writes.
//
// WriteAtomic never leaves a truncated target: the bytes go to a temporary file in the
// same folder, which is flushed, synced and renamed over the target, and then the
// folder itself is synced so the rename survives a power cut. If any step fails the
// temporary file is removed and the old target is untouched.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/FileOps.h"
#include "platform/storage/IoResult.h"

namespace kl {

struct AtomicWriteOptions {
  // Keep the file being replaced as "<name>.bak", so a reader that finds the new file
  // damaged can fall back to the last one written before it.
  bool keepBackup = false;
};

// What a read accepts. Anything but a regular file (a FIFO would block, a device or a
// link to one reads without end) and anything over the cap is refused as unusable.
struct ReadOptions {
  std::size_t maxBytes = 64u << 20;
  // A link is refused unless followed; files the game replaces itself are never links.
  bool followLinks = false;
};

struct ReadResult {
  bool ok = false;
  bool notFound = false;  // the file does not exist, as opposed to being unreadable
  std::vector<std::uint8_t> bytes;
  std::string reason;

  std::string_view Text() const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
};

class WholeFile {
 public:
  static IoResult WriteAtomic(const std::filesystem::path& target,
                              std::span<const std::uint8_t> bytes,
                              AtomicWriteOptions options = {},
                              FileOps& ops = FileOps::Posix());
  static IoResult WriteAtomic(const std::filesystem::path& target, std::string_view text,
                              AtomicWriteOptions options = {},
                              FileOps& ops = FileOps::Posix());

  static ReadResult Read(const std::filesystem::path& path, ReadOptions options = {},
                         FileOps& ops = FileOps::Posix());
  static ReadResult Read(const std::filesystem::path& path, FileOps& ops) { return Read(path, {}, ops); }

  // Removes what writes of `target` killed half-way left beside it: the temporary
  // files ".NAME*.tmp-PID-N" of processes that are gone (and of this one, which calls
  // this before writing anything). Returns what it removed.
  static std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& target,
                                                                   FileOps& ops = FileOps::Posix());

  // Where keepBackup puts the previous file.
  static std::filesystem::path BackupPath(const std::filesystem::path& target);
};

}  // namespace kl
