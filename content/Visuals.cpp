/*
 * Gives scene objects their look by attaching MeshRenderers with a shape, size and colour. The
 * public calls go through Add, directly or by way of AddBoxVisual, so a null object ends in a
 * logged warning and not a crash. A car takes several renderers: two on its root and one on each
 * wheel object its controller lists, so the controller and its wheels must exist before the call.
 */
#include "content/Visuals.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace kl::content {
namespace {

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

// Returns null when there is no object, so callers must test the result before setting more on it.
MeshRenderer* Add(GameObject* o, MeshShape shape, Color color, const char* what) {
  if (!o) {
    LogWarning(std::string(what) + ": no object to add it to");
    return nullptr;
  }
  auto* r = o->AddComponent<MeshRenderer>();
  r->shape = shape;
  r->color = ToVec4(color);
  return r;
}

// Car parts are built with the ground at y = 0; the vehicle's origin is its centre of
// mass, which sits this far above the ground with the default suspension.
constexpr float kCarGroundOffset = -0.45f;
constexpr Color kCabinGlass{0.2f, 0.25f, 0.3f, 1};
constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1};

}  // namespace

void AddBoxVisual(GameObject* o, Vec3 size, Color color, Vec3 center, bool castsShadow) {
  if (auto* r = Add(o, MeshShape::Box, color, "box visual")) {
    r->size = size;
    r->center = center;
    r->castsShadow = castsShadow;
  }
}

void AddCylinderVisual(GameObject* o, float radius, float height, Color color, bool castsShadow) {
  if (auto* r = Add(o, MeshShape::Cylinder, color, "cylinder visual")) {
    // The size is a full extent, so the radius is doubled: radius 0.5 and height 2 give 1 by 2 by
    // 1.
    r->size = {radius * 2, height, radius * 2};
    r->castsShadow = castsShadow;
  }
}

void AddGroundVisual(GameObject* o, Vec3 size, Color color) {
  AddBoxVisual(o, size, color, {}, false);
}

void AddCarVisual(GameObject* vehicleRoot, Color body) {
  auto* shell = Add(vehicleRoot, MeshShape::CarBody, body, "car visual");
  if (!shell) return;
  shell->center = {0, kCarGroundOffset, 0};
  // Needs no null test: the shell was added to the same root just above, so the root exists.
  auto* cabin = Add(vehicleRoot, MeshShape::CarCabin, kCabinGlass, "car visual");
  cabin->center = shell->center;
  auto* controller = vehicleRoot->GetComponent<VehicleController>();
  // The body and cabin stay in place when this returns early.
  if (!controller) {
    LogWarning("car visual: '" + vehicleRoot->name() + "' has no vehicle controller, so no wheels");
    return;
  }
  // Empty wheel slots are skipped without a warning.
  for (const Ref<GameObject>& wheel : controller->wheelModels)
    if (GameObject* w = wheel.get()) Add(w, MeshShape::CarWheel, kTyre, "car visual");
}

void AddCharacterVisual(GameObject* o, Color color) { Add(o, MeshShape::Character, color, "character visual"); }

// Opacity is capped, not set: a colour with alpha 1 drops to 0.4, while one with 0.25 keeps it.
void AddMarkerVisual(GameObject* o, Vec3 size, Color color) {
  // A marker must never hide what is behind it.
  AddBoxVisual(o, size, color.WithAlpha(std::min(color.a, 0.4f)), {}, false);
}

}  // namespace kl::content
