/*
 * Turns the vehicles.json text built into the program into the garage's vehicle records. The
 * parser checks the outer shape, then reads each entry through a reader that remembers its first
 * error and lets later reads fall through with default values. Errors come back as text naming the
 * file, the vehicle and the field, and the loader logs them.
 */
#include "content/GarageVehicles.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace kl::content {
namespace {

using nlohmann::json;

// Reads one record, stopping at its first bad field.
class RecordReader {
 public:
  // Keeps a reference, not a copy: the record must outlive the reader. Here it is an element of
  // the parsed document, which lives until the parse returns.
  explicit RecordReader(const json& record) : record_(record) {}
  const std::string& error() const { return error_; }

  // Once an error is set, each further read returns null at once, so the first message is never
  // overwritten and callers need not check after every field.
  const json* Field(const char* name) {
    if (!error_.empty()) return nullptr;
    auto it = record_.find(name);
    if (it == record_.end()) {
      error_ = std::string("field '") + name + "': missing";
      return nullptr;
    }
    return &*it;
  }
  // Returns null both for a missing field and for one that fails the check; the error tells them
  // apart.
  template <class Ok>
  const json* Typed(const char* name, Ok ok, const char* expected) {
    const json* v = Field(name);
    if (v && !ok(*v)) {
      error_ = std::string("field '") + name + "': expected " + expected;
      return nullptr;
    }
    return v;
  }
  // An explicit null is accepted and means no text, but leaving the key out is an error.
  std::optional<std::string> Text(const char* name) {
    const json* v = Typed(name, [](const json& j) { return j.is_string() || j.is_null(); }, "text or null");
    if (!v || v->is_null()) return std::nullopt;
    return v->get<std::string>();
  }
  // Both ends are allowed: 0 and 100 pass, while 100.5 or the text "80" sets the error and gives
  // 0.
  float Percent(const char* name) {
    const json* v = Typed(name, [](const json& j) { return j.is_number() && j.get<double>() >= 0 && j.get<double>() <= 100; },
                          "a number from 0 to 100");
    return v ? v->get<float>() : 0;
  }
  // A number written as 3.0 is refused, because the JSON library reads it as a floating-point
  // value.
  int Whole(const char* name) {
    const json* v = Typed(name, [](const json& j) { return j.is_number_integer() && j.get<long long>() >= 0; },
                          "a whole number, 0 or more");
    return v ? v->get<int>() : 0;
  }
  bool Flag(const char* name) {
    const json* v = Typed(name, [](const json& j) { return j.is_boolean(); }, "true or false");
    return v && v->get<bool>();
  }

 private:
  const json& record_;
  std::string error_;
};

}  // namespace

GarageVehiclesParse ParseGarageVehicles(std::string_view text, std::string_view fileName) {
  GarageVehiclesParse out;
  // With exceptions turned off, malformed text gives a discarded value, which is caught below
  // together with a wrong outer shape.
  json doc = json::parse(text, nullptr, false);
  auto list = doc.is_object() ? doc.find("vehicles") : doc.end();
  if (doc.is_discarded() || !doc.is_object() || list == doc.end() || !list->is_array()) {
    out.error = std::string(fileName) + ": expected an object with a list 'vehicles'";
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    // Vehicles are counted from 1 in messages, so the entry at index 0 is reported as vehicle 1.
    std::string where = std::string(fileName) + ": vehicle " + std::to_string(i + 1) + ": ";
    if (!entry.is_object()) {
      out.error = where + "expected an object";
      return out;
    }
    RecordReader r(entry);
    GarageVehicle v;
    v.detailImage = r.Text("VehicleDetailImage").value_or("");
    VehicleInfo& info = v.info;
    info.VehicleName = r.Text("VehicleName");
    info.Layout = r.Text("Layout");
    info.Drive = r.Text("Drive");
    info.Engine = r.Text("Engine");
    info.Power = r.Text("Power");
    info.Torque = r.Text("Torque");
    info.Gear = r.Text("Gear");
    info.Weight = r.Text("Weight");
    info.Turbo = r.Text("Turbo");
    info.Speed = r.Text("Speed");
    info.SpeedBar = r.Percent("SpeedBar");
    info.HandlingBar = r.Percent("HandlingBar");
    info.AccelerationBar = r.Percent("AccelerationBar");
    info.BrakeBar = r.Percent("BrakeBar");
    info.TorqueBar = r.Percent("TorqueBar");
    info.Price = r.Whole("Price");
    info.VehicleLocked = r.Flag("VehicleLocked");
    info.UpgradeNo = r.Whole("UpgradeNo");
    info.UpgradePrice = r.Whole("UpgradePrice");
    // One check after the last field is enough, because the reader holds on to its first error.
    // The half-filled vehicle is dropped, and so are the good ones read before it.
    if (!r.error().empty()) {
      out.error = where + r.error();
      out.vehicles.clear();
      return out;
    }
    out.vehicles.push_back(std::move(v));
  }
  return out;
}

// Uses the first file with the matching name. A parse error is logged rather than passed on, so
// callers must be ready for an empty list.
std::vector<GarageVehicle> GarageVehicles() {
  for (const DataFile& file : VehicleFiles()) {
    if (file.name != "vehicles.json") continue;
    GarageVehiclesParse parsed = ParseGarageVehicles(file.text, file.name);
    if (!parsed.error.empty()) LogError(parsed.error);
    return parsed.vehicles;
  }
  LogError("vehicles.json is not in the program");
  return {};
}

}  // namespace kl::content
