#pragma once
// A camera of the scene: where the view is drawn from is the object's transform, with
// this field of view. Of all the active, enabled scene cameras the one with the highest
// priority is drawn (among equals, the one switched on last), so an ending camera that
// comes on takes over from the chase camera and gives the view back when it goes off.
// With tracing on, every change of the drawn camera prints "camera: PATH".
#include "platform/engine/GameObject.h"

namespace kl {

class SceneCamera : public Component {
 public:
  float fov = 60;  // vertical, degrees

  int priority() const { return priority_; }
  void setPriority(int priority);

  // The camera to draw from now; null when the scene has none switched on.
  static SceneCamera* Drawn();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static void Announce();

  int priority_ = 0;
  unsigned long long switchedOn_ = 0;
};

}  // namespace kl
