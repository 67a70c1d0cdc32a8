/*
 * Stores each vehicle's view and field of view under keys built from its number, and applies them
 * to the chase camera when given a target. Values are checked on reading, so an unknown view or an
 * out-of-range offset in the preferences does not reach the camera.
 */
#include "game/frontend/settings/CameraSettings.h"

#include <algorithm>
#include <charconv>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl {

namespace {

std::string Key(int vehicle) { return "Camera.Vehicle" + std::to_string(vehicle); }

// "Vehicle 3" -> 3; 0 for any other name.
int NumberOf(const std::string& name) {
  constexpr std::string_view kPrefix = "Vehicle ";
  if (!name.starts_with(kPrefix)) return 0;
  int n = 0;
  const char* first = name.data() + kPrefix.size();
  auto [end, error] = std::from_chars(first, name.data() + name.size(), n);
  // The digits must run to the end of the name: "Vehicle 3" gives 3, while "Vehicle 3b" and a bare
  // "Vehicle " give 0.
  return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

}  // namespace

std::string CameraSettings::View(int vehicle) {
  const std::string v = PlayerPrefs::GetString(Key(vehicle), "near");
  return std::find(std::begin(kViews), std::end(kViews), v) != std::end(kViews) ? v : "near";
}

int CameraSettings::FovOffset(int vehicle) {
  return std::clamp(PlayerPrefs::GetInt(Key(vehicle) + ".Fov", 0), -10, 20);
}

void CameraSettings::SetView(int vehicle, const std::string& view) {
  PlayerPrefs::SetString(Key(vehicle), view);
  PlayerPrefs::Save();
}

void CameraSettings::SetFovOffset(int vehicle, int degrees) {
  PlayerPrefs::SetInt(Key(vehicle) + ".Fov", std::clamp(degrees, -10, 20));
  PlayerPrefs::Save();
}

void CameraSettings::ApplyTo(ChaseCamera& camera, GameObject& target) {
  const int n = NumberOf(target.name());
  // This also catches a negative number, which the parser accepts.
  if (n <= 0) {
    camera.fovOffset = 0;
    if (camera.viewIndex() != ChaseCamera::kNear) camera.SetView(ChaseCamera::kNear);
    return;
  }
  const std::string view = View(n);
  const int index = view == "far" ? ChaseCamera::kFar : view == "high" ? ChaseCamera::kHigh : ChaseCamera::kNear;
  // A camera with too few views keeps its present one, but still gets the offset.
  if (index < static_cast<int>(camera.views.size())) camera.SetView(index);
  camera.fovOffset = static_cast<float>(FovOffset(n));
}

}  // namespace kl
