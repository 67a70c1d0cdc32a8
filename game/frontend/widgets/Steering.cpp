#include "game/frontend/widgets/Steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl {
namespace {

constexpr Vec2 kUp{0, 1};

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

float Steering::UnsignedAngle(Vec2 a, Vec2 b) {
  const float d = std::sqrt((a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
  if (d < 1e-15f) return 0;
  const float c = std::clamp((a.x * b.x + a.y * b.y) / d, -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

void Steering::Awake() { steeringWheelTexture = gameObject()->GetComponent<Image>(); }

void Steering::Update() {
  if (!steeringWheelRect && steeringWheelTexture) SteeringWheelInit();
  SteeringWheelControlling();
  input = GetSteeringWheelInput();
}

void Steering::OnDisable() {
  input = 0;
  steeringWheelPressed = false;
}

void Steering::SteeringWheelInit() {
  Image* image = steeringWheelTexture.get();
  if (!image) return;
  GameObject* o = image->gameObject();
  // The rectangle is also the "initialised" mark: without one nothing is registered,
  // so a later frame does not add the handlers a second time.
  if (!o->GetComponent<RectTransform>()) return;
  steeringWheelObject = o;
  steeringWheelRect = o->GetComponent<RectTransform>();
  steeringWheelCanvasGroup = o->GetComponent<CanvasGroup>();
  // Screen pixels with y down, as the pointer events come: the angles below are
  // measured in that space, so "right of the centre" is a larger x.
  const Vec2 screen = ui::EventSystem::ScreenSize();
  steeringWheelCenter = RectTransform::ScreenRectOf(o, screen.x, screen.y).center();
  SteeringWheelEventsInit();
}

void Steering::SteeringWheelEventsInit() {
  GameObject* o = steeringWheelObject.get();
  eventTrigger = o ? o->GetComponent<EventTrigger>() : nullptr;
  EventTrigger* trigger = eventTrigger.get();
  if (!trigger) return;
  trigger->AddListener(EventTriggerType::PointerDown, [this](PointerEventData& e) { Press(e); });
  trigger->AddListener(EventTriggerType::Drag, [this](PointerEventData& e) { DragTo(e); });
  trigger->AddListener(EventTriggerType::EndDrag, [this](PointerEventData&) { Release(); });
}

// Screen y runs down, so the finger's offset is flipped to y up before measuring its
// angle from the wheel's upward axis.
void Steering::Press(PointerEventData& event) {
  event.Use();
  steeringWheelPressed = true;
  steeringWheelTouchPos = event.position;
  const Vec2 d = steeringWheelTouchPos - steeringWheelCenter;
  steeringWheelTempAngle = UnsignedAngle(kUp, {d.x, -d.y});
}

void Steering::DragTo(PointerEventData& event) {
  event.Use();
  steeringWheelTouchPos = event.position;
}

void Steering::Release() { steeringWheelPressed = false; }

void Steering::SteeringWheelControlling() {
  if (steeringWheelPressed) {
    const Vec2 d = steeringWheelTouchPos - steeringWheelCenter;
    steeringWheelNewAngle = UnsignedAngle(kUp, {d.x, -d.y});
    if (Length(d) > steeringWheelCenterDeadZoneRadius) {
      const float diff = steeringWheelNewAngle - steeringWheelTempAngle;
      if (steeringWheelTouchPos.x > steeringWheelCenter.x) steeringWheelAngle += diff;
      else steeringWheelAngle -= diff;
    }
    steeringWheelAngle =
        std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    steeringWheelTempAngle = steeringWheelNewAngle;
    SetRotation();
    return;
  }
  if (std::abs(steeringWheelAngle) < 8 * std::numeric_limits<float>::min()) {
    SetRotation();
    return;
  }
  if (std::abs(steeringWheelResetPosSpeed) > std::abs(steeringWheelAngle)) {
    steeringWheelAngle = 0;  // drawn at the old angle this frame; the next one draws 0
    return;
  }
  if (steeringWheelAngle > 0) steeringWheelAngle -= steeringWheelResetPosSpeed;
  else steeringWheelAngle += steeringWheelResetPosSpeed;
  SetRotation();
}

void Steering::SetRotation() {
  if (RectTransform* rect = steeringWheelRect.get())
    rect->transform().setLocalEulerAngles({0, 0, -steeringWheelAngle});
}

float Steering::GetSteeringWheelInput() const {
  const float x = steeringWheelAngle / steeringWheelMaximumsteerAngle * 100;
  return std::nearbyint(x) / 100;  // the default rounding mode: halves to even
}

}  // namespace kl
