#include "game/progress/catalogue/VehicleRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace kl {
namespace {

TEST(VehicleRecord, FiguresFollowTheTuning) {
  // A record whose tuning changes shows the change, engine figures included.
  auto parse = [](const std::string& tuning) {
    std::string text = R"({"garage": {"VehicleDetailImage": null, "VehicleName": "T", "Layout": null,
      "Engine": null, "Gear": null, "Turbo": null, "SpeedBar": 1, "HandlingBar": 1, "AccelerationBar": 1,
      "BrakeBar": 1, "TorqueBar": 1, "Price": 0, "VehicleLocked": false, "UpgradeNo": 0, "UpgradePrice": 1},
      "tuning": )" + tuning + R"(, "looks": {"model": "van"}})";
    VehicleRecordParse out;
    EXPECT_TRUE(ParseVehicleRecord(text, "t.json", out)) << out.error;
    return out.vehicles.empty() ? VehicleInfo{} : out.vehicles[0].info;
  };
  VehicleInfo light = parse(R"({"mass": 1234, "topSpeed": 99.6, "maxEngineForce": 3000})");
  VehicleInfo strong = parse(R"({"mass": 1234, "topSpeed": 99.6, "maxEngineForce": 6000})");
  EXPECT_EQ(light.Weight, "1234 kg");
  EXPECT_EQ(light.Speed, "100 km/h");
  EXPECT_EQ(light.Drive, "RWD");
  EXPECT_NE(light.Power, strong.Power);
  EXPECT_NE(light.Torque, strong.Torque);
  // Twice the push: twice the torque (rounding aside).
  EXPECT_NEAR(std::stoi(*strong.Torque), 2 * std::stoi(*light.Torque), 1);
}

TEST(VehicleRecord, ParseErrorsNameTheFileTheSectionAndTheField) {
  const std::string garage = R"("garage": {"VehicleDetailImage": null, "VehicleName": "T", "Layout": null,
      "Engine": null, "Gear": null, "Turbo": null, "SpeedBar": 1, "HandlingBar": 1, "AccelerationBar": 1,
      "BrakeBar": 1, "TorqueBar": 1, "Price": 0, "VehicleLocked": false, "UpgradeNo": 0, "UpgradePrice": 1})";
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
      {"{" + garage + R"(, "tuning": {}, "looks": {"model": "tank"}})", "v.json: looks: field 'model': not a model kind"},
      {"{" + garage + R"(, "tuning": {}, "looks": {"model": "van"}, "specials": {"fork": {"min": 3, "max": 1}}})",
       "v.json: specials: fork: field 'min': must be below max"},
  };
  for (const Case& c : cases) {
    VehicleRecordParse out;
    EXPECT_FALSE(ParseVehicleRecord(c.json, "v.json", out)) << c.json;
    EXPECT_EQ(out.error, c.error);
    EXPECT_TRUE(out.vehicles.empty());
  }
}

// Only what the player raised above the record counts, and upgrades past the fourth
// add nothing more.
TEST(VehicleRecord, UpgradesTuneOnlyWhatWasRaised) {
  VehicleTuning base;
  VehicleInfo designed;
  designed.SpeedBar = designed.AccelerationBar = designed.HandlingBar = designed.BrakeBar = designed.TorqueBar = 40;
  designed.UpgradeNo = 1;
  struct Case {
    const char* what;
    void (*change)(VehicleInfo&);
    float topSpeed, engine, grip, brake;  // factors on the base tuning
  } cases[] = {
      {"nothing raised", [](VehicleInfo&) {}, 1, 1, 1, 1},
      {"bars lowered", [](VehicleInfo& o) { o.SpeedBar = o.BrakeBar = 0; }, 1, 1, 1, 1},
      {"speed +50", [](VehicleInfo& o) { o.SpeedBar = 90; }, 1.2f, 1, 1, 1},
      {"acceleration and torque +100", [](VehicleInfo& o) { o.AccelerationBar = o.TorqueBar = 140; }, 1, 1.8f * 1.4f, 1, 1},
      {"handling +25", [](VehicleInfo& o) { o.HandlingBar = 65; }, 1, 1, 1.1f, 1},
      {"brake +50", [](VehicleInfo& o) { o.BrakeBar = 90; }, 1, 1, 1, 1.4f},
      {"ten upgrades count as four", [](VehicleInfo& o) { o.UpgradeNo = 11; }, 1, 1.12f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VehicleInfo owned = designed;
    c.change(owned);
    const VehicleTuning t = UpgradedTuning(base, designed, owned);
    EXPECT_NEAR(t.topSpeed, base.topSpeed * c.topSpeed, 1e-3f);
    EXPECT_NEAR(t.maxEngineForce, base.maxEngineForce * c.engine, 1e-2f);
    EXPECT_NEAR(t.frictionSlip, base.frictionSlip * c.grip, 1e-4f);
    EXPECT_NEAR(t.steerGripLimit, base.steerGripLimit * c.grip, 1e-4f);
    EXPECT_NEAR(t.brakeImpulse, base.brakeImpulse * c.brake, 1e-3f);
  }
}

}  // namespace
}  // namespace kl
