/*
 * Parses one vehicle's JSON text into a VehicleRecord and derives the values that the text may not
 * state. ParseVehicleRecord takes the sections in a fixed order and gives each to its own read
 * function through a SectionReader. The readers share one error string: the first message put
 * there stops the reading and rejects the file. Once the sections and their names have passed,
 * FillFigures works out the catalogue texts and the record is appended. UpgradedTuning stands
 * apart from parsing and scales a copy of a tuning by how far the owned bars exceed the designed
 * ones.
 */
#include "game/progress/catalogue/VehicleRecord.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

namespace kl {
namespace {

using nlohmann::json;

// Reads one section of a record, stopping at its first bad field; fields it was never
// asked for are errors too, so a typo cannot pass for a default.
class SectionReader {
 public:
  // Keeps references to the section and the error string, so both must outlive the reader. Readers
  // given the same string fail together, which is how a nested section stops its outer one.
  SectionReader(const json& section, std::string name, std::string& error)
      : section_(section), name_(std::move(name)), error_(error) {}

  bool ok() const { return error_.empty(); }
  void Fail(const std::string& field, const std::string& why) {
    if (ok()) error_ = name_ + ": field '" + field + "': " + why;
  }
  const json* Find(const char* name, bool required) {
    // The name is noted before any early return, so a field that is absent now or skipped after an
    // error still counts as known to NoOthers.
    asked_.insert(name);
    if (!ok()) return nullptr;
    auto it = section_.find(name);
    if (it == section_.end()) {
      if (required) Fail(name, "missing");
      return nullptr;
    }
    return &*it;
  }
  std::optional<std::string> Text(const char* name) {
    const json* v = Find(name, true);
    // Null and missing differ: null is a valid way to say there is no text, while a missing field
    // has already failed in Find.
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) {
      Fail(name, "expected text or null");
      return std::nullopt;
    }
    return v->get<std::string>();
  }
  float Percent(const char* name) {
    const json* v = Find(name, true);
    if (v && (!v->is_number() || v->get<double>() < 0 || v->get<double>() > 100)) Fail(name, "expected a number from 0 to 100");
    // Fail has made ok() false if the check above refused the value, so get is not reached for a
    // wrong type, where it would throw.
    return v && ok() ? v->get<float>() : 0;
  }
  int Whole(const char* name) {
    const json* v = Find(name, true);
    // The value must be written as an integer: 5.0 is a floating-point number to the JSON library
    // and is refused.
    if (v && (!v->is_number_integer() || v->get<long long>() < 0)) Fail(name, "expected a whole number, 0 or more");
    return v && ok() ? v->get<int>() : 0;
  }
  bool Flag(const char* name, bool required = true, bool fallback = false) {
    // The fallback stands in for an absent optional field; it is also what a failed one returns,
    // but the error then rejects the record.
    const json* v = Find(name, required);
    if (v && !v->is_boolean()) Fail(name, "expected true or false");
    return v && ok() ? v->get<bool>() : fallback;
  }
  // An optional positive number, kept in `out` when absent.
  void Number(const char* name, float& out, bool positive = true) {
    // Absent leaves `out` untouched, so the default already in the struct is what the vehicle
    // gets.
    const json* v = Find(name, false);
    if (!v) return;
    if (!v->is_number() || (positive && v->get<double>() <= 0)) {
      Fail(name, positive ? "expected a number above 0" : "expected a number");
      return;
    }
    out = v->get<float>();
  }
  void Vector(const char* name, Vec3& out) {
    const json* v = Find(name, false);
    if (!v) return;
    // The size and the element types are checked before the indexing below, which relies on three
    // numbers being there.
    if (!v->is_array() || v->size() != 3 || !std::all_of(v->begin(), v->end(), [](const json& n) { return n.is_number(); })) {
      Fail(name, "expected three numbers");
      return;
    }
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
  }
  void Colour(const char* name, Color& out) {
    const json* v = Find(name, false);
    if (!v) return;
    if (!v->is_array() || v->size() != 3 ||
        !std::all_of(v->begin(), v->end(), [](const json& n) { return n.is_number() && n >= 0 && n <= 1; })) {
      Fail(name, "expected three numbers from 0 to 1");
      return;
    }
    // The file gives no alpha; the fourth component is fixed at 1.
    out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), 1};
  }
  // Call last: any field nobody asked for.
  void NoOthers() {
    // Stops at the first unknown name. A field must have been asked for earlier through Find, so a
    // new field needs its read placed before this call.
    for (auto it = section_.begin(); ok() && it != section_.end(); ++it)
      if (!asked_.count(it.key())) Fail(it.key(), "not a field of this section");
  }

 private:
  const json& section_;
  std::string name_;
  std::string& error_;
  std::set<std::string> asked_;
};

// The figures the tuning decides may not be typed into the record.
constexpr const char* kComputed[] = {"Drive", "Power", "Torque", "Weight", "Speed"};

void ReadGarage(SectionReader& r, VehicleRecord& v) {
  // Asking for these names gives a typed "Power" its own explanation; otherwise NoOthers would
  // merely report it as not a field of this section.
  for (const char* name : kComputed)
    if (r.Find(name, false)) r.Fail(name, "worked out from the tuning; leave it out");
  v.detailImage = r.Text("VehicleDetailImage").value_or("");
  VehicleInfo& info = v.info;
  info.VehicleName = r.Text("VehicleName");
  info.Layout = r.Text("Layout");
  info.Engine = r.Text("Engine");
  info.Gear = r.Text("Gear");
  info.Turbo = r.Text("Turbo");
  info.SpeedBar = r.Percent("SpeedBar");
  info.HandlingBar = r.Percent("HandlingBar");
  info.AccelerationBar = r.Percent("AccelerationBar");
  info.BrakeBar = r.Percent("BrakeBar");
  info.TorqueBar = r.Percent("TorqueBar");
  info.Price = r.Whole("Price");
  info.VehicleLocked = r.Flag("VehicleLocked");
  info.UpgradeNo = r.Whole("UpgradeNo");
  info.UpgradePrice = r.Whole("UpgradePrice");
  r.NoOthers();
}

void ReadTuning(SectionReader& r, VehicleTuning& t) {
  r.Number("mass", t.mass);
  r.Vector("bodySize", t.bodySize);
  r.Vector("bodyCenter", t.bodyCenter);
  r.Number("wheelRadius", t.wheelRadius);
  r.Number("wheelWidth", t.wheelWidth);
  r.Number("wheelTrack", t.wheelTrack);
  r.Number("frontAxle", t.frontAxle, false);
  r.Number("rearAxle", t.rearAxle, false);
  r.Number("wheelConnectionHeight", t.wheelConnectionHeight, false);
  r.Number("suspensionRestLength", t.suspensionRestLength);
  r.Number("suspensionStiffness", t.suspensionStiffness);
  r.Number("suspensionCompression", t.suspensionCompression);
  r.Number("suspensionRelaxation", t.suspensionRelaxation);
  r.Number("maxSuspensionTravelCm", t.maxSuspensionTravelCm);
  r.Number("maxSuspensionForce", t.maxSuspensionForce);
  r.Number("frictionSlip", t.frictionSlip);
  r.Number("rollInfluence", t.rollInfluence, false);
  r.Number("peakTorque", t.peakTorque);
  if (const json* curve = r.Find("torqueCurve", false)) {
    // The length must match the array in VehicleTuning, so the copy below fills every entry and
    // leaves no default mixed in.
    if (!curve->is_array() || curve->size() != t.torqueCurve.size() ||
        !std::all_of(curve->begin(), curve->end(), [](const json& n) { return n.is_number() && n >= 0; })) {
      r.Fail("torqueCurve", "expected five shares, 0 or more");
    } else {
      for (size_t i = 0; i < t.torqueCurve.size(); ++i) t.torqueCurve[i] = (*curve)[i].get<float>();
    }
  }
  r.Number("idleRpm", t.idleRpm);
  r.Number("redlineRpm", t.redlineRpm);
  if (const json* gears = r.Find("gearRatios", false)) {
    // Each ratio is compared with the one before, which has already passed as a number: 3.6, 2.0,
    // 1.3 is accepted, while 3.6, 3.6 fails at the second. The loop ends at the first bad entry.
    bool ok = gears->is_array() && !gears->empty() && gears->size() <= 8;
    for (size_t i = 0; ok && i < gears->size(); ++i)
      ok = (*gears)[i].is_number() && (*gears)[i] > 0 && (i == 0 || (*gears)[i] < (*gears)[i - 1]);
    if (!ok) r.Fail("gearRatios", "expected one to eight ratios above 0, each below the one before");
    else t.gearRatios = gears->get<std::vector<float>>();
  }
  // Both fields have been read or left at their defaults by now, so a file that gives just one of
  // them is checked against the other's default.
  if (r.ok() && t.idleRpm >= t.redlineRpm) r.Fail("idleRpm", "must be below redlineRpm");
  r.Number("reverseRatio", t.reverseRatio);
  r.Number("finalDrive", t.finalDrive);
  r.Number("drivelineEfficiency", t.drivelineEfficiency);
  r.Number("shiftTime", t.shiftTime, false);
  r.Number("brakeForce", t.brakeForce);
  r.Number("dragArea", t.dragArea, false);
  r.Number("rollingResistance", t.rollingResistance, false);
  r.Number("reverseDelay", t.reverseDelay, false);
  r.Number("reverseTopSpeed", t.reverseTopSpeed);
  if (const json* drive = r.Find("drive", false)) {
    static const std::map<std::string, VehicleDrive> kDrives = {
        {"rear", VehicleDrive::Rear}, {"front", VehicleDrive::Front}, {"all", VehicleDrive::All}};
    // A value that is not text takes the same path as an unknown word, so both end in the one
    // message below.
    auto it = drive->is_string() ? kDrives.find(drive->get<std::string>()) : kDrives.end();
    if (it == kDrives.end()) r.Fail("drive", "expected \"rear\", \"front\" or \"all\"");
    else t.drive = it->second;
  }
  r.Number("maxSteerAngle", t.maxSteerAngle);
  r.Number("steerGripLimit", t.steerGripLimit);
  r.Number("steerRate", t.steerRate);
  r.Number("steerReturnRate", t.steerReturnRate);
  r.Number("tiltDamping", t.tiltDamping, false);
  r.Number("uprightStiffness", t.uprightStiffness, false);
  r.NoOthers();
}

void ReadLooks(SectionReader& r, VehicleLooks& l) {
  static const std::map<std::string, ModelKind> kKinds = {
      {"hatchback", ModelKind::Hatchback}, {"pickup", ModelKind::Pickup}, {"coupe", ModelKind::Coupe},
      {"police", ModelKind::Police},       {"fireEngine", ModelKind::FireEngine}, {"bus", ModelKind::Bus},
      {"forklift", ModelKind::ForkLift},   {"sedan", ModelKind::Sedan},   {"van", ModelKind::Van},
      {"truck", ModelKind::Truck}};
  // The model is the one required field here; the two colours keep their defaults when left out.
  if (const json* model = r.Find("model", true)) {
    auto it = model->is_string() ? kKinds.find(model->get<std::string>()) : kKinds.end();
    if (it == kKinds.end()) r.Fail("model", "not a model kind");
    else l.model = it->second;
  }
  r.Colour("body", l.body);
  r.Colour("trim", l.trim);
  r.NoOthers();
}

void ReadSpecials(SectionReader& r, VehicleSpecials& s, std::string& error, const std::string& where) {
  s.siren = r.Flag("siren", false);
  s.cameras = r.Flag("cameras", false);
  if (const json* fork = r.Find("fork", false)) {
    if (!fork->is_object()) {
      r.Fail("fork", "expected an object");
    } else {
      s.fork = true;
      // The fork is an object inside the section, so it gets a reader of its own with a longer
      // name for messages. It writes to the same error string, so a mistake in the fork rejects
      // the whole file.
      SectionReader f(*fork, where + "specials: fork", error);
      f.Number("speed", s.forkSpeed);
      f.Number("min", s.forkMin, false);
      f.Number("max", s.forkMax, false);
      f.NoOthers();
      // Compared after both reads, so a lone "min" of 3 fails against the default max of 2.2.
      if (f.ok() && s.forkMin >= s.forkMax) f.Fail("min", "must be below max");
    }
  }
  r.NoOthers();
}

std::string Rounded(float value, const char* unit) {
  return std::to_string(static_cast<long>(std::lround(value))) + " " + unit;
}

// The same factor as in VehicleFigures.cpp. Both turn PeakPower into hp, so changing one alone
// would make the two power texts disagree.
constexpr float kWattsPerHp = 745.7f;

}  // namespace

bool ParseVehicleRecord(std::string_view text, std::string_view fileName, VehicleRecordParse& out) {
  std::string where = std::string(fileName) + ": ";
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // check turns into an ordinary error.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    out.error = where + "expected an object";
    return false;
  }
  // Filled locally and appended at the very end, so a rejected file adds nothing to out.vehicles.
  VehicleRecord v;
  struct Section {
    const char* name;
    bool required;
  };
  for (Section s : {Section{"garage", true}, Section{"tuning", true}, Section{"looks", true}, Section{"specials", false}}) {
    auto it = doc.find(s.name);
    // Without "specials" the vehicle keeps the struct's defaults: no siren, no cameras and no
    // fork.
    if (it == doc.end() && !s.required) continue;
    if (it == doc.end() || !it->is_object()) {
      out.error = where + "expected an object '" + s.name + "'";
      return false;
    }
    // The reader works directly on out.error, so `out` must arrive with it empty; a message left
    // from an earlier file would make this one fail too.
    SectionReader r(*it, where + s.name, out.error);
    std::string n = s.name;
    if (n == "garage") ReadGarage(r, v);
    else if (n == "tuning") ReadTuning(r, v.tuning);
    else if (n == "looks") ReadLooks(r, v.looks);
    else ReadSpecials(r, v.specials, out.error, where);
    if (!out.error.empty()) return false;
  }
  // Runs after the known sections, so a bad field inside one of those is reported ahead of a
  // misspelt section name.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    static const std::set<std::string> kSections = {"garage", "tuning", "looks", "specials"};
    if (!kSections.count(it.key())) {
      out.error = where + "'" + it.key() + "' is not a section of a vehicle";
      return false;
    }
  }
  // Needs the finished tuning, so it has to wait until the sections are read.
  FillFigures(v.info, v.tuning);
  out.vehicles.push_back(std::move(v));
  return true;
}

void FillFigures(VehicleInfo& info, const VehicleTuning& t) {
  info.Drive = t.drive == VehicleDrive::Front ? "FWD" : t.drive == VehicleDrive::All ? "AWD" : "RWD";
  info.Torque = Rounded(t.peakTorque, "Nm");
  info.Power = Rounded(t.PeakPower() / kWattsPerHp, "hp");
  info.Weight = Rounded(t.mass, "kg");
  info.Speed = std::nullopt;
}

VehicleTuning UpgradedTuning(const VehicleTuning& base, const VehicleInfo& designed, const VehicleInfo& owned) {
  // The rise in bar points as a share: from 40 to 60 gives 0.2. A bar at or below the designed
  // value gives 0, so an owned vehicle is not tuned below its base.
  auto gain = [](float now, float was) { return std::clamp((now - was) / 100.0f, 0.0f, 1.0f); };
  float speed = gain(owned.SpeedBar, designed.SpeedBar);
  float handling = gain(owned.HandlingBar, designed.HandlingBar);
  float acceleration = gain(owned.AccelerationBar, designed.AccelerationBar);
  float brake = gain(owned.BrakeBar, designed.BrakeBar);
  float torque = gain(owned.TorqueBar, designed.TorqueBar);
  // Limited to 4, so a larger stored count adds no more than 12% torque through this term.
  int upgrades = std::clamp(owned.UpgradeNo - designed.UpgradeNo, 0, 4);

  // Works on a copy, leaving the line-up's tuning as designed. A speed gain of 0.2 divides the
  // final drive and the drag area by 1.06: the wheels turn faster at the same engine speed,
  // against less air resistance.
  VehicleTuning t = base;
  // Speed: taller gearing and a smoother body; acceleration and torque: the engine.
  t.finalDrive /= 1 + 0.3f * speed;
  t.dragArea /= 1 + 0.3f * speed;
  // The three factors multiply. A first upgrade that raises acceleration by 10 and torque by 15
  // gives 1.05 * 1.045 * 1.03, about 1.13, so 140 Nm becomes about 158.
  t.peakTorque *= (1 + 0.5f * acceleration) * (1 + 0.3f * torque) * (1 + 0.03f * static_cast<float>(upgrades));
  // Tyre grip and the steering limit rise by the same factor, so the two stay in proportion: a
  // handling gain of 0.15 makes both 6% higher.
  t.frictionSlip *= 1 + 0.4f * handling;
  t.steerGripLimit *= 1 + 0.4f * handling;
  t.brakeForce *= 1 + 0.5f * brake;
  return t;
}

}  // namespace kl
