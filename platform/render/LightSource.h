#pragma once
// Makes an object a lamp: a point or spot light at the object, a spot pointing along
// the object's +Z. Pure data like MeshRenderer: the windowed game turns every enabled
// one into a render-list light each frame the scene's lamps are lit (night).
#include "platform/engine/Component.h"
#include "platform/render/RenderList.h"

namespace kl {

class LightSource : public Component {
 public:
  Light::Kind kind = Light::Kind::Point;
  Vec3 color{1, 0.85f, 0.6f};
  float range = 12;
  float innerAngle = 20;  // spots only, degrees off the axis
  float outerAngle = 30;

  // The light as it stands this frame, in world space.
  Light ToLight() const;
};

}  // namespace kl
