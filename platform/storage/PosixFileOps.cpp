/*
 * Hands each call unchanged to the global POSIX function, so return values, short counts and errno
 * reach the caller raw; retrying after EINTR and finishing partial writes is left to callers such
 * as WholeFile.
 */
#include "platform/storage/PosixFileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace kl {

int PosixFileOps::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t PosixFileOps::Read(int fd, void* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}
ssize_t PosixFileOps::Write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}
int PosixFileOps::Fsync(int fd) { return ::fsync(fd); }
int PosixFileOps::Close(int fd) { return ::close(fd); }
int PosixFileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int PosixFileOps::Link(const char* existing, const char* created) {
  return ::link(existing, created);
}
int PosixFileOps::Unlink(const char* path) { return ::unlink(path); }
int PosixFileOps::Fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int PosixFileOps::Lstat(const char* path, struct stat* info) { return ::lstat(path, info); }

FileOps& FileOps::Posix() {
  // Built on the first call, which C++ makes thread-safe, so the reference is valid even when
  // asked for during static initialisation.
  static PosixFileOps ops;
  return ops;
}

}  // namespace kl
