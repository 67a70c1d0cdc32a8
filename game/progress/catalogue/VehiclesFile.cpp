#include "game/progress/catalogue/VehiclesFile.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <string>

#include "game/progress/records/VehicleInfoCodec.h"
#include "platform/engine/Log.h"
#include "platform/storage/WholeFile.h"

namespace kl {
namespace {

std::string NameOf(const std::filesystem::path& path) { return path.filename().string(); }

// A few hundred bytes a vehicle: a megabyte is far more than any catalogue writes, and
// anything larger (a link to a device that never ends) is damage, not a save.
constexpr std::size_t kMaxSaveBytes = 1u << 20;

// Reads and decodes one copy; on failure says why in `why`.
bool ReadCopy(const std::filesystem::path& path, FileOps& ops, ReadResult& read,
              std::vector<VehicleInfo>& records, std::string& why) {
  read = WholeFile::Read(path, {.maxBytes = kMaxSaveBytes}, ops);
  if (!read.ok) {
    why = read.reason;
    return false;
  }
  auto decoded = VehicleInfoCodec::Decode(read.bytes);
  if (!decoded) {
    why = decoded.error();
    return false;
  }
  records = std::move(decoded).value();
  return true;
}

}  // namespace

VehiclesFile::VehiclesFile(std::filesystem::path folder, FileOps& ops)
    : folder_(std::move(folder)), ops_(ops) {}

std::filesystem::path VehiclesFile::Path() const { return folder_ / kName; }

std::filesystem::path VehiclesFile::BackupPath() const { return WholeFile::BackupPath(Path()); }

std::filesystem::path VehiclesFile::CorruptPath() const {
  std::filesystem::path path = Path();
  // Appends to the whole name, giving "vehiclesInfo.dat.corrupt", where replace_extension would
  // drop ".dat".
  path += ".corrupt";
  return path;
}

VehiclesFile::Loaded VehiclesFile::Load() const {
  for (const std::filesystem::path& stale : WholeFile::RemoveStaleTemporaries(Path(), ops_)) {
    LogWarning("removed " + NameOf(stale) + ", left by a save that did not finish");
  }
  Loaded loaded;
  ReadResult main;
  std::string why;
  if (ReadCopy(Path(), ops_, main, loaded.records, why)) {
    loaded.source = Source::File;
    return loaded;
  }

  // Only a missing file comes here; one that exists but fails to read or decode is moved aside
  // below.
  if (main.notFound) {
    // No file but a backup: the file was lost after a save (removed by hand, or a
    // restore that did not finish); the backup is the last state the player saw.
    ReadResult backup;
    std::string backupWhy;
    if (!ReadCopy(BackupPath(), ops_, backup, loaded.records, backupWhy)) {
      // Neither file existing is the ordinary first run, so it passes without a warning.
      if (!backup.notFound) LogWarning(NameOf(BackupPath()) + " is unusable: " + backupWhy);
      loaded.records.clear();
      // The source is still NotFound, even if a backup existed but could not be used.
      return loaded;
    }
    LogWarning(NameOf(Path()) + " is missing; loaded the vehicles from " + NameOf(BackupPath()));
    Restore(backup);
    loaded.source = Source::Backup;
    return loaded;
  }

  if (main.ok) {
    LogWarning(NameOf(Path()) + " is unusable: " + why);
  } else {
    LogWarning(NameOf(Path()) + " cannot be read: " + why);
  }
  // Set aside rather than copied: left in place, the next save would keep the damaged
  // file as the backup and lose the last good one.
  if (ops_.Rename(Path().c_str(), CorruptPath().c_str()) == 0) {
    LogWarning("moved it aside as " + NameOf(CorruptPath()));
  } else {
    // A failed move does not stop the load; the backup is still tried.
    LogWarning("could not move it aside: " + std::string(std::strerror(errno)));
  }

  ReadResult backup;
  if (!ReadCopy(BackupPath(), ops_, backup, loaded.records, why)) {
    LogWarning(NameOf(BackupPath()) + " is no help either: " + why);
    LogWarning("the vehicles keep the designer's records");
    loaded.records.clear();
    // Tells the caller to leave its records alone, as distinct from a first run without any file.
    loaded.source = Source::Nothing;
    return loaded;
  }
  LogWarning("loaded the vehicles from " + NameOf(BackupPath()));
  Restore(backup);
  loaded.source = Source::Backup;
  return loaded;
}

// Writes the backup's bytes exactly as read, without encoding them again, and unlike Save does not
// ask for the replaced file to be kept. A failure is only logged, because the records are already
// decoded and the load can go on.
void VehiclesFile::Restore(const ReadResult& backup) const {
  IoResult restored = WholeFile::WriteAtomic(Path(), std::span<const std::uint8_t>(backup.bytes), {}, ops_);
  if (!restored) LogWarning("could not put the backup back: " + restored.reason);
}

std::optional<std::vector<VehicleInfo>> VehiclesFile::ReadMain() const {
  ReadResult read;
  std::vector<VehicleInfo> records;
  std::string why;
  if (!ReadCopy(Path(), ops_, read, records, why)) return std::nullopt;
  return records;
}

// The returned result carries the reason when the write fails; the caller reports it.
IoResult VehiclesFile::Save(const std::vector<VehicleInfo>& records) const {
  std::vector<std::uint8_t> bytes = VehicleInfoCodec::Encode(records);
  return WholeFile::WriteAtomic(Path(), std::span<const std::uint8_t>(bytes), {.keepBackup = true}, ops_);
}

}  // namespace kl
