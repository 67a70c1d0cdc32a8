/*
 * Builds three alternative sets of touch controls under one parent: a steering wheel, tilt, and
 * left/right buttons, each with its own gas and brake. Pointer events press and release the rig
 * buttons, and one shared rig is wired to the button set at the start. The settings component
 * receives the rig and the parts of every set, so all sets must exist before a scheme is chosen.
 */
#include "content/gameplay/ControlSchemes.h"

#include <algorithm>
#include <string>

#include "content/Ui.h"
#include "game/frontend/settings/SetControls.h"
#include "game/frontend/widgets/Steering.h"
#include "game/frontend/widgets/WheelFeed.h"
#include "platform/input/Input.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleControlRig.h"

namespace kl::content {
namespace {

namespace style = ui::style;

// A round pad with a glyph and a caption; `name` stays the object's name, the caption
// is what the player reads.
GameObject* Pad(GameObject* parent, const std::string& name, const std::string& caption, std::string_view icon,
                Place place) {
  GameObject* o = Panel(parent, name, place);
  o->AddComponent<Image>(std::string(style::kButton))->setColor(style::kHudBack);
  // The shorter side sizes the icon, so it stays square on an oblong pad: 130 by 170 gives 65.
  // With a caption the icon moves up by a tenth of the height, here 17, to leave room for the
  // text.
  const float side = std::min(place.size.x, place.size.y) * 0.5f;
  Icon(o, "Icon", icon, {{0.5f, 0.5f}, {side, side}, {0, caption.empty() ? 0 : -place.size.y * 0.1f}});
  if (!caption.empty()) {
    Text* label = Label(o, "Label", caption, {{0.5f, 1}, {place.size.x, 28}, {0, -22}});
    label->setFontSize(style::kCaption);
  }
  return o;
}

// Held while a finger is on it.
RigButton* Pedal(GameObject* group, const std::string& name, const std::string& caption, std::string_view icon,
                 Place place) {
  GameObject* o = Pad(group, name, caption, icon, place);
  auto* button = o->AddComponent<RigButton>();
  auto* trigger = o->AddComponent<EventTrigger>();
  // The raw pointer is captured safely as long as button and trigger stay on the same object.
  trigger->AddListener(EventTriggerType::PointerDown, [button](PointerEventData&) { button->Press(); });
  trigger->AddListener(EventTriggerType::PointerUp, [button](PointerEventData&) { button->Release(); });
  return button;
}

// Gas and brake use the same places in every set, so the pedals don't move when the scheme
// changes.
RigButton* Gas(GameObject* group) { return Pedal(group, "Race", "Gas", "gas", {{0.92f, 0.82f}, {130, 170}, {}}); }
RigButton* Brake(GameObject* group) { return Pedal(group, "Break", "Brake", "brake", {{0.8f, 0.86f}, {120, 120}, {}}); }

// A wheel graphic that turns with the finger around its centre and springs back.
RigSteeringWheel* Wheel(GameObject* group, Place place) {
  GameObject* o = Panel(group, "Steering Wheel", place);
  auto* image = o->AddComponent<Image>(std::string(style::kIconPrefix) + "wheel");
  image->setColor(style::kText.WithAlpha(0.85f));
  o->AddComponent<EventTrigger>();
  auto* steering = o->AddComponent<Steering>();
  auto* wheel = o->AddComponent<RigSteeringWheel>();
  // The feed holds both the touch-side component and the rig's wheel, linking the two.
  auto* feed = o->AddComponent<WheelFeed>();
  feed->steering = steering;
  feed->wheel = wheel;
  return wheel;
}

}  // namespace

void BuildControlSchemes(GameObject* controls, GameManager*) {
  auto* rig = controls->AddComponent<VehicleControlRig>();
  // Sideways tilt is limited to the range -1 to 1, so a jolt reading 1.4 counts as 1.
  rig->setTiltReader([] { return std::clamp(Input::acceleration().x, -1.0f, 1.0f); });
  // Kept on its own object, not under `controls`, which BuildHud switches off after this call.
  auto* schemes = GameObject::Create("Set Controls")->AddComponent<SetControls>();
  schemes->mobileButton = rig;

  GameObject* steering = Panel(controls, "Steering Controls");
  schemes->SteeringControls = steering;
  schemes->SteeringRace = Gas(steering);
  schemes->SteeringBreak = Brake(steering);
  schemes->SteeringWheel = Wheel(steering, {{0.14f, 0.78f}, {240, 240}, {}});
  steering->SetActive(false);

  // No steering widget here: the direction comes from the tilt reader set above.
  GameObject* tilt = Panel(controls, "Tilt Controls");
  schemes->TiltControls = tilt;
  schemes->TiltRace = Gas(tilt);
  schemes->TiltBreak = Brake(tilt);
  tilt->SetActive(false);

  // The buttons are the level's own arrangement until a scheme is chosen.
  GameObject* buttons = Panel(controls, "Button Controls");
  schemes->ButtonControls = buttons;
  schemes->ButtonRace = Gas(buttons);
  schemes->ButtonBreak = Brake(buttons);
  schemes->ButtonTurnLeft = Pedal(buttons, "Left", "", "arrow-left", {{0.07f, 0.84f}, {120, 120}, {}});
  schemes->ButtonTurnRight = Pedal(buttons, "Right", "", "arrow-right", {{0.19f, 0.84f}, {120, 120}, {}});
  // The rig must start with the pedals of the one set left active; those of a hidden set could not
  // be pressed.
  rig->gasButton = schemes->ButtonRace;
  rig->brakeButton = schemes->ButtonBreak;
  rig->leftButton = schemes->ButtonTurnLeft;
  rig->rightButton = schemes->ButtonTurnRight;
}

}  // namespace kl::content
