#pragma once
// The garage's catalogue on disk: loads the save file when it starts, so the file's
// records replace the designer's, and rewrites the file after every purchase and
// upgrade. The vehicles are the direct children of VehiclesParent, in sibling order.
//
// The data folder is process-wide: the app calls SetFolder once with its data folder
// before any garage starts. Without one nothing is read or written.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "game/progress/records/VehicleInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/storage/FileOps.h"

namespace kl {

class SaveLoadVehiclesData : public Component {
 public:
  // Before the garage's economy (order 0): closing a purchase left open by a crash may
  // give money back, which the economy must load.
  static constexpr int kStartBeforeEconomy = -10;
  int StartOrder() const override { return kStartBeforeEconomy; }

  void Start() override;

  // Replaces each vehicle's record with the file's. A damaged file falls back on its
  // backup, then on the designer's records; vehicles beyond the file's records keep
  // the designer's. Then closes a purchase left open (PurchaseIntent) against them.
  void Load();
  // Writes every vehicle's record. True only when the new file is safely in place; on
  // failure the file on disk and the records in memory stay as they are.
  bool Save();
  void GetValuesFromScripts();
  void SetValuesToScripts();

  Ref<GameObject> VehiclesParent;

  // The records last built for saving or last loaded: the same objects the vehicles
  // hold. Lives for the whole run.
  static std::vector<std::shared_ptr<VehicleInfo>> vehiclesInfo;

  // What the save file holds right now (see VehiclesFile::ReadMain).
  static std::optional<std::vector<VehicleInfo>> ReadSavedFile();

  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();
  // The file calls go through these; nullptr restores the real file system.
  static void SetFileOps(FileOps* ops);

 private:
  void LoadRecords();
};

}  // namespace kl
