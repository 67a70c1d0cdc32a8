/*
 * Carries vehicle records between the scene and the save file. Saving gathers each child's record
 * into vehiclesInfo and writes copies of them; loading reads the file, repairs its records against
 * those the vehicles hold, and then hands the new objects to the vehicles. Records are matched to
 * vehicles by position alone, so the order of the children must agree with the file. The list, the
 * folder and the file calls are static and shared by every instance.
 */
#include "game/progress/catalogue/SaveLoadVehiclesData.h"

#include <string>

#include "game/progress/catalogue/PurchaseIntent.h"
#include "game/progress/catalogue/RecordCheck.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/catalogue/VehiclesFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {

// A local static is built at first use, so it is ready whatever order the program's other statics
// start in.
std::filesystem::path& FolderSetting() {
  static std::filesystem::path folder;
  return folder;
}

FileOps*& OpsSetting() {
  static FileOps* ops = nullptr;
  return ops;
}

// Built anew for each operation, so a changed folder or FileOps takes effect at the next call.
VehiclesFile TheFile() {
  return VehiclesFile(FolderSetting(), OpsSetting() ? *OpsSetting() : FileOps::Posix());
}

// Null when the child is missing or has no VehicleData; callers must check.
VehicleData* VehicleAt(GameObject* parent, std::size_t i) {
  GameObject* child = parent->GetChild(i);
  return child ? child->GetComponent<VehicleData>() : nullptr;
}

}  // namespace

std::vector<std::shared_ptr<VehicleInfo>> SaveLoadVehiclesData::vehiclesInfo;

void SaveLoadVehiclesData::SetFolder(std::filesystem::path folder) { FolderSetting() = std::move(folder); }

const std::filesystem::path& SaveLoadVehiclesData::Folder() { return FolderSetting(); }

void SaveLoadVehiclesData::SetFileOps(FileOps* ops) { OpsSetting() = ops; }

void SaveLoadVehiclesData::Start() { Load(); }

void SaveLoadVehiclesData::GetValuesFromScripts() {
  GameObject* parent = VehiclesParent.get();
  if (!parent) {
    LogWarning("SaveLoadVehiclesData: VehiclesParent is not set");
    return;
  }
  // Starts with every slot null, so a child without VehicleData keeps its place and later vehicles
  // keep their index.
  vehiclesInfo.assign(parent->childCount(), nullptr);
  for (std::size_t i = 0; i < vehiclesInfo.size(); ++i) {
    if (VehicleData* data = VehicleAt(parent, i)) vehiclesInfo[i] = data->info;
  }
}

void SaveLoadVehiclesData::SetValuesToScripts() {
  GameObject* parent = VehiclesParent.get();
  if (!parent) {
    LogWarning("SaveLoadVehiclesData: VehiclesParent is not set");
    return;
  }
  for (std::size_t i = 0; i < parent->childCount() && i < vehiclesInfo.size(); ++i) {
    VehicleData* data = VehicleAt(parent, i);
    // Shares the pointer rather than copying the record, so later changes to it show in both the
    // vehicle and the list.
    if (data && vehiclesInfo[i]) data->info = vehiclesInfo[i];
  }
}

bool SaveLoadVehiclesData::Save() {
  if (!VehiclesParent) {
    LogError("Data Not Saved: VehiclesParent is not set");
    return false;
  }
  GetValuesFromScripts();
  std::vector<VehicleInfo> records;
  records.reserve(vehiclesInfo.size());
  for (std::size_t i = 0; i < vehiclesInfo.size(); ++i) {
    // One missing record refuses the whole save. Skipping vehicle 1 would move vehicle 2's record
    // into its place, and the next load would give it to the wrong vehicle.
    if (!vehiclesInfo[i]) {
      LogError("Data Not Saved: vehicle " + std::to_string(i) + " has no VehicleData");
      return false;
    }
    records.push_back(*vehiclesInfo[i]);
  }
  if (Folder().empty()) {
    LogError("Data Not Saved: no data folder");
    return false;
  }
  IoResult written = TheFile().Save(records);
  if (!written) {
    LogError("Data Not Saved: " + written.reason);
    return false;
  }
  Log("Data Saved");
  return true;
}

std::optional<std::vector<VehicleInfo>> SaveLoadVehiclesData::ReadSavedFile() {
  if (Folder().empty()) return std::nullopt;
  return TheFile().ReadMain();
}

// The open purchase is settled after every outcome of LoadRecords, even when no file was used, and
// against the records the vehicles hold by then.
void SaveLoadVehiclesData::Load() {
  LoadRecords();
  // What the garage shows from now on is the truth an open purchase is judged by.
  std::vector<std::shared_ptr<VehicleInfo>> shown;
  if (GameObject* parent = VehiclesParent.get()) {
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      VehicleData* data = VehicleAt(parent, i);
      shown.push_back(data ? data->info : nullptr);
    }
  }
  PurchaseIntent::ResolveOpen(shown);
}

void SaveLoadVehiclesData::LoadRecords() {
  if (Folder().empty()) {
    LogWarning("SaveLoadVehiclesData: no data folder; the designer's records stand");
    return;
  }
  VehiclesFile::Loaded loaded = TheFile().Load();
  if (loaded.source == VehiclesFile::Source::NotFound) {
    Log("File Not Found");
    return;
  }
  // The list and the vehicles are still untouched here, so they keep the records they had.
  if (loaded.source == VehiclesFile::Source::Nothing) return;

  vehiclesInfo.clear();
  vehiclesInfo.reserve(loaded.records.size());
  GameObject* designer = VehiclesParent.get();
  for (std::size_t i = 0; i < loaded.records.size(); ++i) {
    // Records beyond the vehicles are never shown and drop out at the next save.
    VehicleData* data = designer ? VehicleAt(designer, i) : nullptr;
    // Has to run before SetValuesToScripts: until then data->info is still the vehicle's earlier
    // record, which supplies the replacement values.
    if (data && data->info) RecordCheck::Repair(loaded.records[i], *data->info, i);
    vehiclesInfo.push_back(std::make_shared<VehicleInfo>(std::move(loaded.records[i])));
  }
  // Vehicles added since the file was written keep the designer's records.
  if (GameObject* parent = VehiclesParent.get(); parent && vehiclesInfo.size() < parent->childCount()) {
    LogWarning("the save file holds " + std::to_string(vehiclesInfo.size()) + " records for " +
               std::to_string(parent->childCount()) + " vehicles; the rest keep the designer's");
    // With 3 records for 5 vehicles, slots 3 and 4 take the records those vehicles already hold,
    // so the list covers every child.
    for (std::size_t i = vehiclesInfo.size(); i < parent->childCount(); ++i) {
      VehicleData* data = VehicleAt(parent, i);
      vehiclesInfo.push_back(data ? data->info : nullptr);
    }
  }
  SetValuesToScripts();
  Log("Data Load");
}

// Gives RunServices a function that puts the shared state back to its beginnings: no records, no
// folder and the real file system.
const RunServices::Piece kCataloguePiece("vehicle catalogue", [] {
  SaveLoadVehiclesData::vehiclesInfo.clear();
  SaveLoadVehiclesData::SetFolder({});
  SaveLoadVehiclesData::SetFileOps(nullptr);
});

}  // namespace kl
