/*
 * Arranges the driving controls once, at start, from the stored scheme name. The name becomes a
 * Scheme, which decides the one control group to show and the buttons the vehicle rig is to use.
 */
#include "game/frontend/settings/SetControls.h"

#include <string>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

enum class Scheme { None, Buttons, Tilt, Steering };

// The comparison is exact, so "tilt" or an empty text gives None.
Scheme SchemeOf(const std::string& stored) {
  if (stored == "Steering") return Scheme::Steering;
  if (stored == "Tilt") return Scheme::Tilt;
  // The arrow scheme of the other panels is the left and right buttons; left to the
  // scene, a tilt or wheel chosen earlier would still be steering.
  if (stored == "Buttons" || stored == "Arrow") return Scheme::Buttons;
  return Scheme::None;
}

void Show(const Ref<GameObject>& group, bool active) {
  if (GameObject* o = group.get()) o->SetActive(active);
}

}  // namespace

void SetControls::Start() {
  const Scheme scheme = SchemeOf(PlayerPrefs::GetString(keys::Controls));
  // Without a known scheme, groups and rig stay as the scene has them.
  if (scheme == Scheme::None) return;
  // The groups are switched before the rig is looked up, so the right one shows even when the rig
  // is missing.
  Show(SteeringControls, scheme == Scheme::Steering);
  Show(TiltControls, scheme == Scheme::Tilt);
  Show(ButtonControls, scheme == Scheme::Buttons);
  VehicleControlRig* rig = mobileButton.get();
  if (!rig) {
    LogError("SetControls has no control rig to arrange");
    return;
  }
  switch (scheme) {
    case Scheme::Steering:
      // The rig takes a number for the scheme: 0 for buttons, 1 for tilt, 2 for the wheel.
      rig->ChangeController(2);
      rig->gasButton = SteeringRace;
      rig->brakeButton = SteeringBreak;
      rig->steeringWheel = SteeringWheel;
      break;
    case Scheme::Tilt:
      rig->ChangeController(1);
      rig->gasButton = TiltRace;
      rig->brakeButton = TiltBreak;
      break;
    case Scheme::Buttons:
      rig->ChangeController(0);
      rig->gasButton = ButtonRace;
      rig->brakeButton = ButtonBreak;
      rig->leftButton = ButtonTurnLeft;
      rig->rightButton = ButtonTurnRight;
      break;
    case Scheme::None:
      break;
  }
}

}  // namespace kl
