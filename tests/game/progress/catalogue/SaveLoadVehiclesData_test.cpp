/*
 * Runs the vehicle saver in a real engine on a temporary folder and checks what the vehicles show,
 * what lands on disk and what is logged. A test opens a garage with designer records, one frame
 * loads the file over them, and a change through a vehicle writes the catalogue again. The saver's
 * folder, file operations and vehiclesInfo are static and outlive an engine, so the fixture resets
 * them before and after each test. Opening a second garage in one test plays the part of
 * restarting the game.
 */
#include "game/progress/catalogue/SaveLoadVehiclesData.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/catalogue/VehiclesFile.h"
#include "platform/engine/Engine.h"
#include "tests/game/progress/catalogue/CatalogueFixture.h"

namespace kl::test {
namespace {

// A garage scene in its own engine: a parent object carrying the saver, with one
// child per designer record, started by one frame.
class Garage : public ::testing::Test {
 protected:
  // The folder has to be set before a garage opens, because the load in its first frame already
  // uses it. A null pointer puts the ordinary file operations back in case an earlier test
  // installed failing ones.
  Garage() {
    SaveLoadVehiclesData::SetFolder(tmp.Path());
    SaveLoadVehiclesData::SetFileOps(nullptr);
    SaveLoadVehiclesData::vehiclesInfo.clear();
  }
  // The engine goes first, so no component is left when the folder and the shared records are
  // taken away. The temporary folder is a member and still exists at this point.
  ~Garage() override {
    engine.reset();
    SaveLoadVehiclesData::SetFolder({});
    SaveLoadVehiclesData::SetFileOps(nullptr);
    SaveLoadVehiclesData::vehiclesInfo.clear();
  }

  // May be called again within a test: the old engine is destroyed and its vehicle pointers
  // dropped before the new scene fills them. The static vehiclesInfo is left alone, so a test that
  // wants a true restart clears it itself.
  void Open(const std::vector<VehicleInfo>& designer) {
    engine.reset();
    vehicles.clear();
    engine = std::make_unique<Engine>();
    engine->RegisterScene({"Selection", [this, designer] {
                             GameObject* parent = GameObject::Create("Vehicles");
                             saver = parent->AddComponent<SaveLoadVehiclesData>();
                             saver->VehiclesParent = parent;
                             for (const VehicleInfo& record : designer) {
                               // Sibling order is what ties a vehicle to its record in the file,
                               // so the children are created in the order of the designer list.
                               // The record is copied into the object that info already points to,
                               // which leaves the pointer itself unchanged.
                               auto* data = GameObject::Create(*record.VehicleName, parent)->AddComponent<VehicleData>();
                               *data->info = record;
                               vehicles.push_back(data);
                             }
                           }});
    engine->LoadSceneImmediately("Selection");
    // Loading the scene only builds the objects; this frame starts them, and with that the file is
    // read.
    engine->Tick(1.0 / 60.0);
  }

  // Returns copies, so a snapshot taken before a change stays as it was.
  std::vector<VehicleInfo> Shown() const {
    std::vector<VehicleInfo> records;
    for (VehicleData* v : vehicles) records.push_back(*v->getVehicleInfo());
    return records;
  }
  // Decodes the raw bytes instead of calling Load, whose fallback on the backup could hide a bad
  // main file.
  std::vector<VehicleInfo> OnDisk() const { return Decoded(ReadBytes(VehiclesFile(tmp.Path()).Path())); }
  // The class-level array holds the vehicles' own record objects.
  void ExpectSharedRecords() const {
    // The array may be longer than the list of vehicles, since a file can hold extra records. A
    // shorter one must stop the check here, before the loop indexes past its end.
    ASSERT_GE(SaveLoadVehiclesData::vehiclesInfo.size(), vehicles.size());
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
      // Addresses are compared, not values: a change made through a vehicle has to be visible to
      // the next save without being copied back.
      EXPECT_EQ(SaveLoadVehiclesData::vehiclesInfo[i].get(), vehicles[i]->info.get()) << i;
    }
  }

  testing::TempDir tmp;
  CapturedLog log;
  std::unique_ptr<Engine> engine;
  SaveLoadVehiclesData* saver = nullptr;
  std::vector<VehicleData*> vehicles;
};

TEST_F(Garage, FirstRunShowsTheDesignerRecordsAndTheFirstPurchaseWritesEveryVehicle) {
  Open(Designer());
  EXPECT_EQ(log.lines, std::vector<std::string>{"File Not Found"});
  EXPECT_EQ(Shown(), Designer());

  vehicles[1]->UnlockVehicle();
  EXPECT_EQ(log.Count("Data Saved"), 1);
  std::vector<VehicleInfo> expected = Designer();
  expected[1].VehicleLocked = false;
  EXPECT_EQ(Shown(), expected);
  ExpectSharedRecords();

  // Header (root 1, header -1, version 1.0), then the library record; the rest is the
  // codec's layout, records in sibling order.
  const Bytes file = ReadBytes(VehiclesFile(tmp.Path()).Path());
  // These bytes are spelled out because the comparison with Encode below has the same codec on
  // both sides and would not notice a changed header.
  const Bytes header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C};
  ASSERT_GE(file.size(), header.size());
  EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<long>(header.size())), header);
  EXPECT_EQ(file, VehicleInfoCodec::Encode(expected));
}

TEST_F(Garage, SavedRecordsReplaceTheDesignerRecordsInAFreshGarage) {
  Open(Designer());
  // Each of the two changes triggers a save, and the second one writes the first change along with
  // its own.
  vehicles[0]->SetUpgradeValues();
  vehicles[2]->UnlockVehicle();
  const std::vector<VehicleInfo> saved = Shown();

  // The designer has since changed prices and texts; the file wins as a whole.
  std::vector<VehicleInfo> changed = Designer();
  for (VehicleInfo& v : changed) {
    v.Price += 1;
    v.Engine = "V12";
  }
  // With the static array emptied, the values shown in the second garage can come only from the
  // file.
  SaveLoadVehiclesData::vehiclesInfo.clear();
  log.lines.clear();
  Open(changed);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Data Load"});
  EXPECT_EQ(Shown(), saved);
  ExpectSharedRecords();
}

// The steps are 20, 15, 10, 20 and 15, and a bar moves only when the sum is at most 100. Speed 80
// becomes 100, while 85 would become 105 and so stays at 85 instead of being cut to 100.
TEST_F(Garage, UpgradeRaisesOnlyTheBarsThatStayWithin100) {
  struct Case {
    float before[5];  // speed, handling, acceleration, brake, torque
    float after[5];
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, {20, 15, 10, 20, 15}},
      {{80, 85, 90, 80, 85}, {100, 100, 100, 100, 100}},
      {{85, 86, 91, 81, 86}, {85, 86, 91, 81, 86}},
      {{100, 100, 100, 100, 100}, {100, 100, 100, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before[0]);
    VehicleInfo v = Record("Car", 0, false);
    v.UpgradeNo = 2;
    v.SpeedBar = c.before[0], v.HandlingBar = c.before[1], v.AccelerationBar = c.before[2];
    v.BrakeBar = c.before[3], v.TorqueBar = c.before[4];
    // Otherwise the record saved by the previous case would replace v on loading. There is no
    // backup to fall back on either, because each save here finds no file to keep.
    std::filesystem::remove(VehiclesFile(tmp.Path()).Path());  // each case starts without a file
    Open({v});
    log.lines.clear();

    vehicles[0]->SetUpgradeValues();
    const VehicleInfo& up = *vehicles[0]->info;
    EXPECT_EQ(up.UpgradeNo, 3);  // counted even when no bar can rise
    const float got[5] = {up.SpeedBar, up.HandlingBar, up.AccelerationBar, up.BrakeBar, up.TorqueBar};
    for (int b = 0; b < 5; ++b) EXPECT_EQ(got[b], c.after[b]) << "bar " << b;
    EXPECT_EQ(log.lines, std::vector<std::string>{"Data Saved"});
    EXPECT_EQ(OnDisk(), std::vector<VehicleInfo>{up});
  }
}

TEST_F(Garage, UnlockingAnUnlockedVehicleStillRewritesTheFile) {
  Open(Designer());
  vehicles[0]->UnlockVehicle();
  // The file from the first unlock would satisfy the check below, so it is removed to prove that
  // the second unlock writes again.
  std::filesystem::remove(VehiclesFile(tmp.Path()).Path());
  vehicles[0]->UnlockVehicle();
  EXPECT_EQ(log.Count("Data Saved"), 2);
  EXPECT_EQ(OnDisk(), Designer());
}

TEST_F(Garage, ExtraRecordsInTheFileAreIgnoredAndDroppedAtTheNextSave) {
  std::vector<VehicleInfo> four = Designer();
  four.push_back(Record("Tank", 1, true));
  for (VehicleInfo& v : four) v.UpgradeNo = 1;
  ASSERT_TRUE(VehiclesFile(tmp.Path()).Save(four));

  Open(Designer());
  EXPECT_EQ(Shown(), std::vector<VehicleInfo>(four.begin(), four.begin() + 3));
  // The fourth record stays in the array after loading, but the next save writes just the records
  // that have a vehicle, and Tank disappears from the file.
  EXPECT_EQ(SaveLoadVehiclesData::vehiclesInfo.size(), 4u);
  vehicles[0]->UnlockVehicle();
  EXPECT_EQ(OnDisk(), std::vector<VehicleInfo>(four.begin(), four.begin() + 3));
}

// A damaged or edited file must not make buying pay the player: every number out of
// its range takes the designer's value, with a line in the log.
TEST_F(Garage, OutOfRangeFieldsFromTheFileTakeTheDesignersValues) {
  std::vector<VehicleInfo> file = Designer();
  file[0].SpeedBar = -1;
  file[0].HandlingBar = 100.5f;
  // NaN compares false with both limits, so a test for "below 0 or above 100" would let it pass.
  file[0].AccelerationBar = std::numeric_limits<float>::quiet_NaN();
  file[0].BrakeBar = std::numeric_limits<float>::infinity();
  file[0].TorqueBar = 100;  // the top is allowed
  file[1].Price = -1000;
  file[1].UpgradePrice = -1000;
  file[1].UpgradeNo = 5;
  file[1].VehicleName = "Renamed";  // texts are free
  file[2].UpgradeNo = -1;
  file[2].UpgradePrice = 0;
  WriteBytes(VehiclesFile(tmp.Path()).Path(), VehicleInfoCodec::Encode(file));
  Open(Designer());

  // Three edits are within range and survive: a bar of exactly 100, the new name and an upgrade
  // price of 0.
  std::vector<VehicleInfo> expected = Designer();
  expected[0].TorqueBar = 100;
  expected[1].VehicleName = "Renamed";
  expected[2].UpgradePrice = 0;
  EXPECT_EQ(Shown(), expected);
  // Eight repairs are due: four bars of record 0, both prices and the upgrade count of record 1,
  // and the upgrade count of record 2.
  int repaired = 0;
  for (const std::string& line : log.lines) repaired += line.find("is out of range") != std::string::npos;
  EXPECT_EQ(repaired, 8) << log.All();
  EXPECT_TRUE(log.Mentions("record 1: Price -1000 is out of range; using the designer's 5000")) << log.All();
}

TEST_F(Garage, VehiclesBeyondTheFileKeepTheDesignerRecords) {
  VehicleInfo bought = Designer()[0];
  bought.UpgradeNo = 3;
  ASSERT_TRUE(VehiclesFile(tmp.Path()).Save({bought}));

  Open(Designer());
  // The inner parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(Shown(), (std::vector<VehicleInfo>{bought, Designer()[1], Designer()[2]}));
  EXPECT_TRUE(log.Mentions("holds 1 records for 3 vehicles")) << log.All();
  EXPECT_EQ(log.Count("Data Load"), 1);
  ExpectSharedRecords();
  // One more change brings the short file up to three records.
  vehicles[2]->UnlockVehicle();
  EXPECT_EQ(OnDisk(), Shown());
}

TEST_F(Garage, FailedSaveIsLoggedAndChangesNothingOnDiskOrInMemory) {
  Open(Designer());
  vehicles[0]->UnlockVehicle();
  const Bytes before = ReadBytes(VehiclesFile(tmp.Path()).Path());
  log.lines.clear();

  // The saver keeps a pointer to this local object, so it has to be uninstalled before the test
  // ends.
  TestOps full;
  full.halfThenFull = true;
  SaveLoadVehiclesData::SetFileOps(&full);
  // Both changes are undone in memory when their save fails, and the caller learns of it from the
  // result.
  EXPECT_FALSE(vehicles[1]->UnlockVehicle());
  EXPECT_FALSE(vehicles[1]->SetUpgradeValues());
  std::vector<VehicleInfo> expected = Designer();
  EXPECT_EQ(Shown(), expected);  // the garage goes on showing what the file holds
  EXPECT_EQ(log.Count("Data Saved"), 0);
  EXPECT_TRUE(log.Mentions("Data Not Saved: ")) << log.All();
  EXPECT_FALSE(saver->Save());
  EXPECT_EQ(ReadBytes(VehiclesFile(tmp.Path()).Path()), before);
  EXPECT_EQ(full.opens, full.closes);

  // Once the disk has room again the next change writes everything.
  SaveLoadVehiclesData::SetFileOps(nullptr);
  EXPECT_TRUE(vehicles[1]->UnlockVehicle());
  // Just the unlock shows up: the upgrade that failed earlier was dropped, not put off until a
  // save succeeds.
  expected[1].VehicleLocked = false;
  EXPECT_EQ(OnDisk(), expected);
}

TEST_F(Garage, DamagedFileWithoutBackupLeavesTheDesignerRecords) {
  const Bytes whole = DotnetFixture();
  WriteBytes(VehiclesFile(tmp.Path()).Path(), Bytes(whole.begin(), whole.begin() + 300));
  Open(Designer());
  EXPECT_EQ(Shown(), Designer());
  // A damaged file is reported as neither loaded nor missing, so the log tells it apart from a
  // first run.
  EXPECT_EQ(log.Count("Data Load"), 0);
  EXPECT_EQ(log.Count("File Not Found"), 0);
  EXPECT_TRUE(log.Mentions("vehiclesInfo.dat is unusable: ")) << log.All();
}

TEST_F(Garage, DamagedFileFallsBackOnTheBackup) {
  Open(Designer());
  // This save finds no file to keep. The unlock of vehicle 2 then turns its file into the backup,
  // which is why the recovered garage matches the snapshot taken between the two.
  vehicles[1]->UnlockVehicle();
  const std::vector<VehicleInfo> good = Shown();
  vehicles[2]->UnlockVehicle();
  // The newest file is damaged; the one before it is the backup.
  WriteBytes(VehiclesFile(tmp.Path()).Path(), Bytes{0x00, 0x01});
  log.lines.clear();
  Open(Designer());
  EXPECT_EQ(Shown(), good);
  EXPECT_EQ(log.Count("Data Load"), 1);
  EXPECT_TRUE(log.Mentions("loaded the vehicles from vehiclesInfo.dat.bak")) << log.All();
}

TEST_F(Garage, VehicleWithoutSaverOnItsParentSavesNothing) {
  engine = std::make_unique<Engine>();
  auto* loose = GameObject::Create("Loose")->AddComponent<VehicleData>();
  loose->UnlockVehicle();
  // The unlock stays in memory here, unlike after a failed save, where it is taken back.
  EXPECT_FALSE(loose->info->VehicleLocked);
  EXPECT_TRUE(log.Mentions("no SaveLoadVehiclesData on the parent")) << log.All();
  EXPECT_TRUE(tmp.Entries().empty());
}

}  // namespace
}  // namespace kl::test
