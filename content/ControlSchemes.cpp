/*
 * Builds the on-screen driving controls as three alternative groups of pedals: one with a drag
 * wheel, one that leaves steering to tilt, and one with left and right buttons. Pointer events on
 * a pad go straight into the rig component on the same object. VehicleControlRig starts out wired
 * to the button group, while SetControls receives the rig and the parts of all three groups for a
 * later choice of scheme.
 */
#include "content/ControlSchemes.h"

#include <algorithm>
#include <string>

#include "content/Ui.h"
#include "game/frontend/settings/SetControls.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleControlRig.h"

namespace kl::content {
namespace {

// Pixels of horizontal drag that turn the wheel fully.
constexpr float kWheelTravel = 120;

// The name serves twice, as the object's name and as the caption shown on the pad.
GameObject* Pad(GameObject* parent, const std::string& name, Place place) {
  GameObject* o = Panel(parent, name, place);
  o->AddComponent<Image>()->setColor({1, 1, 1, 0.35f});
  Label(o, "Label", name, {{0.5f, 0.5f}, place.size, {}});
  return o;
}

// Held while a finger is on it.
RigButton* Pedal(GameObject* group, const std::string& name, Place place) {
  GameObject* o = Pad(group, name, place);
  auto* button = o->AddComponent<RigButton>();
  auto* trigger = o->AddComponent<EventTrigger>();
  trigger->AddListener(EventTriggerType::PointerDown, [button](PointerEventData&) { button->Press(); });
  trigger->AddListener(EventTriggerType::PointerUp, [button](PointerEventData&) { button->Release(); });
  return button;
}

// Turns with the finger's sideways drag and springs back when let go.
RigSteeringWheel* Wheel(GameObject* group, Place place) {
  GameObject* o = Pad(group, "Steering Wheel", place);
  auto* wheel = o->AddComponent<RigSteeringWheel>();
  auto* trigger = o->AddComponent<EventTrigger>();
  auto follow = [wheel](PointerEventData& e) {
    // Measured from where the finger went down, so nothing is kept between events: 60 pixels to
    // the right give 60 / 120 = 0.5, and 150 pixels are clamped to 1.
    wheel->setValue(std::clamp((e.position.x - e.pressPosition.x) / kWheelTravel, -1.0f, 1.0f));
  };
  trigger->AddListener(EventTriggerType::Drag, follow);
  trigger->AddListener(EventTriggerType::PointerUp, [wheel](PointerEventData&) { wheel->setValue(0); });
  trigger->AddListener(EventTriggerType::EndDrag, [wheel](PointerEventData&) { wheel->setValue(0); });
  return wheel;
}

// Shared by the three groups, so gas and brake keep their spot when the scheme changes.
const Place kGas{{0.92f, 0.82f}, {130, 170}, {}};
const Place kBrake{{0.8f, 0.86f}, {120, 120}, {}};

}  // namespace

void BuildControlSchemes(GameObject* controls, GameManager*) {
  auto* rig = controls->AddComponent<VehicleControlRig>();
  // Tilt is held to the same -1 to 1 range as the drag wheel.
  rig->setTiltReader([] { return std::clamp(Input::acceleration().x, -1.0f, 1.0f); });
  auto* schemes = GameObject::Create("Set Controls")->AddComponent<SetControls>();
  schemes->mobileButton = rig;

  GameObject* steering = Panel(controls, "Steering Controls");
  schemes->SteeringControls = steering;
  schemes->SteeringRace = Pedal(steering, "Race", kGas);
  schemes->SteeringBreak = Pedal(steering, "Break", kBrake);
  schemes->SteeringWheel = Wheel(steering, {{0.14f, 0.78f}, {240, 240}, {}});
  steering->SetActive(false);

  GameObject* tilt = Panel(controls, "Tilt Controls");
  schemes->TiltControls = tilt;
  schemes->TiltRace = Pedal(tilt, "Race", kGas);
  schemes->TiltBreak = Pedal(tilt, "Break", kBrake);
  tilt->SetActive(false);

  // The buttons are the level's own arrangement until a scheme is chosen.
  GameObject* buttons = Panel(controls, "Button Controls");
  schemes->ButtonControls = buttons;
  schemes->ButtonRace = Pedal(buttons, "Race", kGas);
  schemes->ButtonBreak = Pedal(buttons, "Break", kBrake);
  schemes->ButtonTurnLeft = Pedal(buttons, "Left", {{0.07f, 0.84f}, {120, 120}, {}});
  schemes->ButtonTurnRight = Pedal(buttons, "Right", {{0.19f, 0.84f}, {120, 120}, {}});
  // The rig is given the pedals of the one group left active here; the other two were hidden
  // above.
  rig->gasButton = schemes->ButtonRace;
  rig->brakeButton = schemes->ButtonBreak;
  rig->leftButton = schemes->ButtonTurnLeft;
  rig->rightButton = schemes->ButtonTurnRight;
}

}  // namespace kl::content
