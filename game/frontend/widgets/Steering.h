#pragma once
// An on-screen steering wheel: grabbed with one finger and turned by dragging around
// its centre, clamped to steeringWheelMaximumsteerAngle each way; let go, it turns
// back by steeringWheelResetPosSpeed degrees a frame (not scaled by time). Every
// frame it publishes `input`, -1..1 in steps of 0.01, and whether it is held.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kl {

class Steering : public Component {
 public:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

  bool isSteeringWheelPressed() const { return steeringWheelPressed; }
  float GetSteeringWheelInput() const;
  void SteeringWheelInit();
  void SteeringWheelEventsInit();
  void SteeringWheelControlling();

  // The unsigned angle in degrees (0..180) between two vectors.
  static float UnsignedAngle(Vec2 a, Vec2 b);

  float input = 0;
  float steeringWheelAngle = 0;
  float steeringWheelMaximumsteerAngle = 270;
  float steeringWheelResetPosSpeed = 20;
  float steeringWheelCenterDeadZoneRadius = 5;

 private:
  void Press(PointerEventData& event);
  void DragTo(PointerEventData& event);
  void Release();
  void SetRotation();

  Ref<GameObject> steeringWheelObject;
  Ref<Image> steeringWheelTexture;
  Ref<RectTransform> steeringWheelRect;
  Ref<CanvasGroup> steeringWheelCanvasGroup;
  float steeringWheelTempAngle = 0;
  float steeringWheelNewAngle = 0;
  bool steeringWheelPressed = false;
  Vec2 steeringWheelCenter{};
  Vec2 steeringWheelTouchPos{};
  Ref<EventTrigger> eventTrigger;
};

}  // namespace kl
