#pragma once
// The vehicles save file, "vehiclesInfo.dat" in the data folder, and the copies kept
// beside it: ".bak", the file the last save replaced, and ".corrupt", the last file
// found unusable. Saving never leaves a truncated file (see WholeFile::WriteAtomic);
// loading falls back on the backup when the file is damaged. Every reason is logged.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "game/progress/records/VehicleInfo.h"
#include "platform/storage/FileOps.h"
#include "platform/storage/IoResult.h"

namespace kl {

struct ReadResult;

class VehiclesFile {
 public:
  static constexpr std::string_view kName = "vehiclesInfo.dat";

  enum class Source {
    NotFound,  // no save file yet
    Nothing,   // a file exists but neither it nor its backup can be used
    File,
    Backup,
  };
  struct Loaded {
    Source source = Source::NotFound;
    std::vector<VehicleInfo> records;
  };

  explicit VehiclesFile(std::filesystem::path folder, FileOps& ops = FileOps::Posix());

  std::filesystem::path Path() const;
  std::filesystem::path BackupPath() const;
  std::filesystem::path CorruptPath() const;

  // First removes the temporaries of saves that were killed. A damaged file is moved
  // to CorruptPath, and a usable backup is put back in its place, as it is when the
  // file is missing: otherwise the next save would keep the damaged file as the backup,
  // or the player would lose what the backup holds.
  Loaded Load() const;
  // The file's records as they are on disk now, without falling back or repairing
  // anything; nothing when it is missing or unusable.
  std::optional<std::vector<VehicleInfo>> ReadMain() const;
  // Replaces the file whole, keeping the one it replaces as the backup.
  IoResult Save(const std::vector<VehicleInfo>& records) const;

 private:
  void Restore(const ReadResult& backup) const;

  std::filesystem::path folder_;
  FileOps& ops_;
};

}  // namespace kl
