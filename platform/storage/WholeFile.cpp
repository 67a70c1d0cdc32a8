#include "platform/storage/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace kl {
namespace {

std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
  std::string text(what);
  text += " ";
  text += path.string();
  text += ": ";
  text += error == 0 ? "no progress" : std::strerror(error);
  return text;
}

// Unique within the process (counter) and across processes sharing the folder (pid).
std::filesystem::path TemporaryPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                     "-" + std::to_string(counter.fetch_add(1));
  return target.parent_path() / name;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

IoResult WriteAll(FileOps& ops, int fd, std::span<const std::uint8_t> bytes,
                  const std::filesystem::path& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    errno = 0;
    ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte write makes no progress and would loop forever; treat it as full.
    if (n <= 0) return IoResult::Fail(Describe("cannot write", path, n == 0 ? ENOSPC : errno));
    done += static_cast<std::size_t>(n);
  }
  return IoResult::Ok();
}

// Writes bytes into a fresh temporary file beside the target and syncs it; on success
// the temporary file is closed and left for the caller to rename.
IoResult WriteTemporary(FileOps& ops, const std::filesystem::path& temp,
                        std::span<const std::uint8_t> bytes) {
  int fd = ops.Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return IoResult::Fail(Describe("cannot create", temp, errno));
  IoResult result = WriteAll(ops, fd, bytes, temp);
  if (result && ops.Fsync(fd) != 0) result = IoResult::Fail(Describe("cannot sync", temp, errno));
  // Some file systems report a failed write only when the file is closed.
  if (ops.Close(fd) != 0 && result) result = IoResult::Fail(Describe("cannot close", temp, errno));
  if (!result) ops.Unlink(temp.c_str());
  return result;
}

IoResult SyncFolder(FileOps& ops, const std::filesystem::path& folder) {
  int fd = ops.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return IoResult::Fail(Describe("cannot open folder", folder, errno));
  IoResult result = IoResult::Ok();
  if (ops.Fsync(fd) != 0) result = IoResult::Fail(Describe("cannot sync folder", folder, errno));
  ops.Close(fd);
  return result;
}

// Makes "<name>.bak" a copy of the current target without ever removing the target.
// A hard link is instant; where links are not allowed the bytes are copied instead.
IoResult KeepBackup(FileOps& ops, const std::filesystem::path& target) {
  const std::filesystem::path backup = WholeFile::BackupPath(target);
  // Only a real file is worth keeping: a link (to a device, say) or a FIFO in the
  // target's place would replace the good backup with something unreadable.
  struct stat info {};
  if (ops.Lstat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return IoResult::Ok();
  const std::filesystem::path staged = TemporaryPathFor(backup);
  if (ops.Link(target.c_str(), staged.c_str()) == 0) {
    if (ops.Rename(staged.c_str(), backup.c_str()) == 0) {
      // A write killed after linking the backup and before replacing the target leaves
      // the two as one file; renaming one link of a file onto another is then a no-op
      // that succeeds and leaves the staged link behind. The backup already holds the
      // current bytes, so the staged link only has to go.
      ops.Unlink(staged.c_str());
      return IoResult::Ok();
    }
    int error = errno;
    ops.Unlink(staged.c_str());
    return IoResult::Fail(Describe("cannot replace backup", backup, error));
  }
  if (errno == ENOENT) return IoResult::Ok();  // nothing to keep yet
  ReadResult old = WholeFile::Read(target, ops);
  if (old.notFound) return IoResult::Ok();
  if (!old.ok) return IoResult::Fail(old.reason);
  return WholeFile::WriteAtomic(backup, std::span<const std::uint8_t>(old.bytes), {}, ops);
}

}  // namespace

std::filesystem::path WholeFile::BackupPath(const std::filesystem::path& target) {
  std::filesystem::path backup = target;
  backup += ".bak";
  return backup;
}

IoResult WholeFile::WriteAtomic(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes, AtomicWriteOptions options,
                                FileOps& ops) {
  if (!target.has_filename()) return IoResult::Fail("no file name in " + target.string());
  const std::filesystem::path temp = TemporaryPathFor(target);
  if (IoResult written = WriteTemporary(ops, temp, bytes); !written) return written;
  if (options.keepBackup) {
    if (IoResult kept = KeepBackup(ops, target); !kept) {
      ops.Unlink(temp.c_str());
      return kept;
    }
  }
  if (ops.Rename(temp.c_str(), target.c_str()) != 0) {
    int error = errno;
    ops.Unlink(temp.c_str());
    return IoResult::Fail(Describe("cannot replace", target, error));
  }
  // The new file is in place; only the durability of the rename is still in doubt.
  return SyncFolder(ops, FolderOf(target));
}

IoResult WholeFile::WriteAtomic(const std::filesystem::path& target, std::string_view text,
                                AtomicWriteOptions options, FileOps& ops) {
  return WriteAtomic(target,
                     std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                     options, ops);
}

std::vector<std::filesystem::path> WholeFile::RemoveStaleTemporaries(const std::filesystem::path& target,
                                                                       FileOps& ops) {
  std::vector<std::filesystem::path> removed;
  // Temporaries of the target itself and of what is written beside it (".bak", ...).
  const std::string prefix = "." + target.filename().string();
  std::error_code ec;
  std::filesystem::directory_iterator entries(FolderOf(target), ec);
  if (ec) return removed;
  for (const auto& entry : entries) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix)) continue;
    std::size_t mark = name.find(".tmp-", prefix.size());
    if (mark == std::string::npos) continue;
    const char* pid = name.data() + mark + 5;
    const char* end = name.data() + name.size();
    long owner = 0;
    auto [after, error] = std::from_chars(pid, end, owner);
    if (error != std::errc() || after == pid || after == end || *after != '-' || owner <= 0) continue;
    // A writer still running (another copy of the game) keeps its file.
    if (owner != ::getpid() && ::kill(static_cast<pid_t>(owner), 0) == 0) continue;
    if (owner != ::getpid() && errno == EPERM) continue;
    if (ops.Unlink(entry.path().c_str()) == 0) removed.push_back(entry.path());
  }
  return removed;
}

ReadResult WholeFile::Read(const std::filesystem::path& path, ReadOptions options, FileOps& ops) {
  ReadResult result;
  // Non-blocking, so that opening a FIFO returns at once and is turned away below.
  int fd = ops.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (options.followLinks ? 0 : O_NOFOLLOW), 0);
  if (fd < 0) {
    result.notFound = errno == ENOENT;
    result.reason = errno == ELOOP && !options.followLinks ? path.string() + " is a link, not a file"
                                                           : Describe("cannot open", path, errno);
    return result;
  }
  auto refuse = [&](std::string reason) {
    ops.Close(fd);
    result.bytes.clear();
    result.reason = std::move(reason);
    return result;
  };
  struct stat info {};
  if (ops.Fstat(fd, &info) != 0) return refuse(Describe("cannot examine", path, errno));
  if (!S_ISREG(info.st_mode)) return refuse(path.string() + " is not a regular file");
  const std::string tooLarge = path.string() + " is larger than " + std::to_string(options.maxBytes) + " bytes";
  if (static_cast<std::uint64_t>(info.st_size) > options.maxBytes) return refuse(tooLarge);
  result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    errno = 0;
    ssize_t n = ops.Read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(Describe("cannot read", path, errno));
    if (n == 0) break;
    // It may grow while we read it.
    if (result.bytes.size() + static_cast<std::size_t>(n) > options.maxBytes) return refuse(tooLarge);
    result.bytes.insert(result.bytes.end(), chunk, chunk + n);
  }
  ops.Close(fd);
  result.ok = true;
  return result;
}

}  // namespace kl
