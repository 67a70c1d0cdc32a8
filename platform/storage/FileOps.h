#pragma once
// The few POSIX calls the atomic writer and the reader make, behind one interface so
// tests can fail any of them (a short write, a full disk, a refused rename) and check
// what is left on disk. Each call keeps the POSIX contract: -1 and errno on failure.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace kl {

class FileOps {
 public:
  virtual ~FileOps() = default;

  virtual int Open(const char* path, int flags, mode_t mode) = 0;
  virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t Write(int fd, const void* data, std::size_t size) = 0;
  virtual int Fsync(int fd) = 0;
  virtual int Close(int fd) = 0;
  virtual int Rename(const char* from, const char* to) = 0;
  virtual int Link(const char* existing, const char* created) = 0;
  virtual int Unlink(const char* path) = 0;
  virtual int Fstat(int fd, struct stat* info) = 0;
  // Of the link itself when `path` is a symbolic link.
  virtual int Lstat(const char* path, struct stat* info) = 0;

  // The real file system, shared by everyone who does not inject their own.
  static FileOps& Posix();
};

}  // namespace kl
