/*
 * Fills a Light from the lamp's fields, with place and direction read from the object's transform
 * at the call.
 */
#include "platform/render/LightSource.h"

#include "platform/engine/Transform.h"

namespace kl {

Light LightSource::ToLight() const {
  Light light;
  light.kind = kind;
  light.position = transform().position();
  light.direction = transform().forward();
  light.color = color;
  light.range = range;
  light.innerAngle = innerAngle;
  light.outerAngle = outerAngle;
  return light;
}

}  // namespace kl
