/*
 * The class has no fields, so one shared instance serves every caller; an open descriptor is the
 * caller's to close, since nothing here tracks it.
 */
#pragma once
// FileOps straight onto the operating system's calls.
#include "platform/storage/FileOps.h"

namespace kl {

class PosixFileOps : public FileOps {
 public:
  // `mode` counts only when `flags` can create a file; WholeFile's reads pass 0.
  int Open(const char* path, int flags, mode_t mode) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  int Fsync(int fd) override;
  int Close(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Link(const char* existing, const char* created) override;
  int Unlink(const char* path) override;
  int Fstat(int fd, struct stat* info) override;
  int Lstat(const char* path, struct stat* info) override;
};

}  // namespace kl
