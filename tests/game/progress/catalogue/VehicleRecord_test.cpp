/*
 * Checks how a vehicle's JSON text becomes garage figures, and how a player's upgrades change the
 * way the vehicle drives. The parsing tests hand a text and a file name to ParseVehicleRecord,
 * then read the vehicles or the error text from a VehicleRecordParse. The upgrade test needs no
 * JSON: it compares the result of UpgradedTuning with expected factors on a default tuning. These
 * are plain function calls, so no scene or engine is set up.
 */
#include "game/progress/catalogue/VehicleRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace kl {
namespace {

TEST(VehicleRecord, FiguresFollowTheTuning) {
  // A record whose tuning changes shows the change, engine figures included.
  auto parse = [](const std::string& tuning) {
    // Only the tuning differs between calls, so a figure that differs must come from it. The
    // garage section leaves out weight, drive, torque and power, which the parser fills in itself.
    std::string text = R"({"garage": {"VehicleDetailImage": null, "VehicleName": "T", "Layout": null,
      "Engine": null, "Gear": null, "Turbo": null, "SpeedBar": 1, "HandlingBar": 1, "AccelerationBar": 1,
      "BrakeBar": 1, "TorqueBar": 1, "Price": 0, "VehicleLocked": false, "UpgradeNo": 0, "UpgradePrice": 1},
      "tuning": )" + tuning + R"(, "looks": {"model": "van"}})";
    VehicleRecordParse out;
    EXPECT_TRUE(ParseVehicleRecord(text, "t.json", out)) << out.error;
    // After a failed parse the expectation above has already reported the error; an empty record
    // avoids indexing an empty list.
    return out.vehicles.empty() ? VehicleInfo{} : out.vehicles[0].info;
  };
  VehicleInfo light = parse(R"({"mass": 1234, "peakTorque": 150})");
  VehicleInfo strong = parse(R"({"mass": 1234, "peakTorque": 300})");
  EXPECT_EQ(light.Weight, "1234 kg");
  // Neither tuning names a drive, so this is the default one.
  EXPECT_EQ(light.Drive, "RWD");
  EXPECT_EQ(light.Torque, "150 Nm");
  EXPECT_EQ(strong.Torque, "300 Nm");
  // Twice the torque gives twice the power. The texts hold whole numbers, so rounding may put them
  // one apart: 100.4 shows as 100, but its double, 200.8, as 201. stoi stops at the unit.
  EXPECT_NEAR(std::stoi(*strong.Power), 2 * std::stoi(*light.Power), 1);
  EXPECT_FALSE(light.Speed);  // measured where it is shown, not at reading
}

TEST(VehicleRecord, ParseErrorsNameTheFileTheSectionAndTheField) {
  // A complete garage section, so that the cases using it get past the garage checks and fail in a
  // later section.
  const std::string garage = R"("garage": {"VehicleDetailImage": null, "VehicleName": "T", "Layout": null,
      "Engine": null, "Gear": null, "Turbo": null, "SpeedBar": 1, "HandlingBar": 1, "AccelerationBar": 1,
      "BrakeBar": 1, "TorqueBar": 1, "Price": 0, "VehicleLocked": false, "UpgradeNo": 0, "UpgradePrice": 1})";
  // Each text is expected to give one exact message, even when it has several faults. A garage
  // holding only a numeric VehicleName is reported for the missing VehicleDetailImage, while one
  // holding only Weight is reported for Weight, although VehicleDetailImage is missing there too.
  struct Case {
    std::string json;
    const char* error;
  } cases[] = {
      {"[]", "v.json: expected an object"},
      {"{" + garage + "}", "v.json: expected an object 'tuning'"},
      {R"({"garage": {"VehicleName": 3}, "tuning": {}, "looks": {}})", "v.json: garage: field 'VehicleDetailImage': missing"},
      {R"({"garage": {"Weight": "1 kg"}, "tuning": {}, "looks": {}})",
       "v.json: garage: field 'Weight': worked out from the tuning; leave it out"},
      {"{" + garage + R"(, "tuning": {"mas": 3}, "looks": {"model": "van"}})",
       "v.json: tuning: field 'mas': not a field of this section"},
      {"{" + garage + R"(, "tuning": {"mass": -3}, "looks": {"model": "van"}})",
       "v.json: tuning: field 'mass': expected a number above 0"},
      {"{" + garage + R"(, "tuning": {"drive": "sideways"}, "looks": {"model": "van"}})",
       "v.json: tuning: field 'drive': expected \"rear\", \"front\" or \"all\""},
      // A gearbox with no gears, or gears out of order, would never drive or never shift.
      {"{" + garage + R"(, "tuning": {"gearRatios": []}, "looks": {"model": "van"}})",
       "v.json: tuning: field 'gearRatios': expected one to eight ratios above 0, each below the one before"},
      {"{" + garage + R"(, "tuning": {"gearRatios": [3, 1.5, 2]}, "looks": {"model": "van"}})",
       "v.json: tuning: field 'gearRatios': expected one to eight ratios above 0, each below the one before"},
      {"{" + garage + R"(, "tuning": {"idleRpm": 7000, "redlineRpm": 6000}, "looks": {"model": "van"}})",
       "v.json: tuning: field 'idleRpm': must be below redlineRpm"},
      {"{" + garage + R"(, "tuning": {"torqueCurve": [1, 1]}, "looks": {"model": "van"}})",
       "v.json: tuning: field 'torqueCurve': expected five shares, 0 or more"},
      {"{" + garage + R"(, "tuning": {}, "looks": {"model": "tank"}})", "v.json: looks: field 'model': not a model kind"},
      {"{" + garage + R"(, "tuning": {}, "looks": {"model": "van"}, "specials": {"fork": {"min": 3, "max": 1}}})",
       "v.json: specials: fork: field 'min': must be below max"},
  };
  for (const Case& c : cases) {
    // A new result for each case, so no error or vehicle carries over from the one before.
    VehicleRecordParse out;
    EXPECT_FALSE(ParseVehicleRecord(c.json, "v.json", out)) << c.json;
    EXPECT_EQ(out.error, c.error);
    // A refused text must not leave a partly read vehicle behind.
    EXPECT_TRUE(out.vehicles.empty());
  }
}

// Only what the player raised above the record counts, and upgrades past the fourth
// add nothing more.
TEST(VehicleRecord, UpgradesTuneOnlyWhatWasRaised) {
  VehicleTuning base;
  VehicleInfo designed;
  // The bars start at 40 rather than 0, so a case shows that the difference counts and not the bar
  // itself: a speed bar of 90 is a raise of 50.
  designed.SpeedBar = designed.AccelerationBar = designed.HandlingBar = designed.BrakeBar = designed.TorqueBar = 40;
  // One upgrade belongs to the design, so an owned UpgradeNo of 11 means ten bought. Four of them
  // count, and the engine factor is 1.12.
  designed.UpgradeNo = 1;
  struct Case {
    const char* what;
    void (*change)(VehicleInfo&);
    // Raises that act on the same figure multiply: acceleration gives 1.5 and torque 1.3, together
    // 1.95 times the peak torque.
    float taller, engine, grip, brake;  // factors on the base tuning (taller: gearing and drag divided by it)
  } cases[] = {
      {"nothing raised", [](VehicleInfo&) {}, 1, 1, 1, 1},
      {"bars lowered", [](VehicleInfo& o) { o.SpeedBar = o.BrakeBar = 0; }, 1, 1, 1, 1},
      {"speed +50", [](VehicleInfo& o) { o.SpeedBar = 90; }, 1.15f, 1, 1, 1},
      {"acceleration and torque +100", [](VehicleInfo& o) { o.AccelerationBar = o.TorqueBar = 140; }, 1, 1.5f * 1.3f, 1, 1},
      {"handling +25", [](VehicleInfo& o) { o.HandlingBar = 65; }, 1, 1, 1.1f, 1},
      {"brake +50", [](VehicleInfo& o) { o.BrakeBar = 90; }, 1, 1, 1, 1.25f},
      {"ten upgrades count as four", [](VehicleInfo& o) { o.UpgradeNo = 11; }, 1, 1.12f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as an exact copy of the design, so whatever the case leaves alone counts as not
    // raised.
    VehicleInfo owned = designed;
    c.change(owned);
    const VehicleTuning t = UpgradedTuning(base, designed, owned);
    // More speed means a smaller final drive and less drag: a factor of 1.15 divides both.
    EXPECT_NEAR(t.finalDrive, base.finalDrive / c.taller, 1e-4f);
    EXPECT_NEAR(t.dragArea, base.dragArea / c.taller, 1e-4f);
    EXPECT_NEAR(t.peakTorque, base.peakTorque * c.engine, 1e-2f);
    EXPECT_NEAR(t.frictionSlip, base.frictionSlip * c.grip, 1e-4f);
    EXPECT_NEAR(t.steerGripLimit, base.steerGripLimit * c.grip, 1e-4f);
    EXPECT_NEAR(t.brakeForce, base.brakeForce * c.brake, 1e-1f);
  }
}

}  // namespace
}  // namespace kl
