#pragma once
// The chase view the player chose for each vehicle, kept in the preferences as
//   Camera.Vehicle<N>       "near", "far" or "high" (near)
//   Camera.Vehicle<N>.Fov   degrees added to the view's field of view, -10..20 (0)
// where N is the vehicle's number (its object is "Vehicle N").
#include <string>

#include "platform/engine/GameObject.h"

namespace kl {

class ChaseCamera;

class CameraSettings {
 public:
  static constexpr int kVehicles = 7;
  static constexpr const char* kViews[] = {"near", "far", "high"};

  static std::string View(int vehicle);
  static int FovOffset(int vehicle);
  static void SetView(int vehicle, const std::string& view);
  static void SetFovOffset(int vehicle, int degrees);
  // The chase camera's onNewTarget: puts the stored view of the vehicle it now follows
  // in place; anything not a numbered vehicle (a walker, the hose) keeps the near view.
  static void ApplyTo(ChaseCamera& camera, GameObject& target);
};

}  // namespace kl
