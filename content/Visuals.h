#pragma once
// What scene objects look like: each call adds MeshRenderers to an object. Headless
// they are only data; the windowed game draws them.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Color.h"

namespace kl::content {

// A box of `size` centred on `center` (object space).
void AddBoxVisual(GameObject* o, Vec3 size, Color color, Vec3 center = {}, bool castsShadow = true);
// An upright cylinder centred on the object's origin.
void AddCylinderVisual(GameObject* o, float radius, float height, Color color, bool castsShadow = true);
// A floor: a flat box of `size` centred on the object; it casts no shadow.
void AddGroundVisual(GameObject* o, Vec3 size, Color color);
// Body and cabin on the vehicle's root, a wheel on each of its controller's wheel objects.
void AddCarVisual(GameObject* vehicleRoot, Color body);
// A figure standing on the object's origin, facing +Z.
void AddCharacterVisual(GameObject* o, Color color);
// A see-through volume (checkpoint, trigger) of `size` centred on the object.
void AddMarkerVisual(GameObject* o, Vec3 size, Color color);

}  // namespace kl::content
