#include "content/vehicles/GaragePictures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/vehicles/VehicleRecords.h"
#include "content/models/VehicleModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/SpriteStore.h"

namespace kl::content {
namespace {

constexpr float kFovY = 30;         // a long lens: little perspective, like a brochure's
constexpr float kYaw = 35;          // degrees round from straight ahead
constexpr float kPitch = 16;        // degrees down onto it
constexpr float kFill = 0.92f;      // of the picture's half-width or half-height

void Collect(const GameObject& o, std::vector<const MeshRenderer*>& out) {
  for (const MeshRenderer* r : o.GetComponents<MeshRenderer>())
    if (r->enabled()) out.push_back(r);
  for (const GameObject* child : o.children())
    if (child->activeSelf()) Collect(*child, out);
}

}  // namespace

std::vector<const MeshRenderer*> ShownParts(const GameObject& root) {
  std::vector<const MeshRenderer*> parts;
  Collect(root, parts);
  return parts;
}

Camera ThreeQuarterView(const std::vector<const MeshRenderer*>& parts, float aspect) {
  // Every built-in shape fits its unit cube, so the cube's corners bound each part.
  std::vector<Vec3> corners;
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec3 hi = lo * -1.0f;
  for (const MeshRenderer* r : parts) {
    const Mat4 m = r->WorldMatrix();
    for (int i = 0; i < 8; ++i) {
      const Vec3 c = m.MultiplyPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
      corners.push_back(c);
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
  }
  Camera camera;
  camera.fovY = kFovY;
  if (corners.empty()) return camera;
  const Vec3 centre = (lo + hi) * 0.5f;
  const float yaw = kYaw * kDeg2Rad, pitch = kPitch * kDeg2Rad;
  // From the vehicle towards the camera: ahead (+Z) and to its left side (+X).
  const Vec3 back{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
  camera.rotation = Quat::LookRotation(back * -1.0f);
  const Vec3 right = camera.rotation * Vec3::Right(), up = camera.rotation * Vec3::Up();
  const Vec3 forward = camera.rotation * Vec3::Forward();
  const float tanY = std::tan(kFovY * 0.5f * kDeg2Rad), tanX = tanY * aspect;
  // First far enough that every corner is in view, then closer and sideways in a few
  // steps until the outline is centred and just fills the picture one way: the near
  // corners stand out more than the far ones, so this is not known in one go.
  float distance = 0;
  for (const Vec3& c : corners) {
    const Vec3 rel = c - centre;
    const float z = Dot(rel, forward);
    distance = std::max({distance, std::fabs(Dot(rel, right)) / tanX - z, std::fabs(Dot(rel, up)) / tanY - z});
  }
  distance = std::max(distance * 1.5f, 0.5f);
  Vec3 eye = centre - forward * distance;
  for (int step = 0; step < 12; ++step) {
    float minU = 1e9f, maxU = -1e9f, minV = 1e9f, maxV = -1e9f;
    for (const Vec3& c : corners) {
      const Vec3 rel = c - eye;
      const float depth = std::max(Dot(rel, forward), 1e-3f);
      minU = std::min(minU, Dot(rel, right) / (depth * tanX));
      maxU = std::max(maxU, Dot(rel, right) / (depth * tanX));
      minV = std::min(minV, Dot(rel, up) / (depth * tanY));
      maxV = std::max(maxV, Dot(rel, up) / (depth * tanY));
    }
    const float along = Dot(centre - eye, forward);
    const float closer = along * (1 - std::max(maxU - minU, maxV - minV) / (2 * kFill));
    eye = eye + right * ((minU + maxU) * 0.5f * tanX * along) + up * ((minV + maxV) * 0.5f * tanY * along) +
          forward * closer;
  }
  distance = Dot(centre - eye, forward);
  camera.position = eye;
  camera.nearPlane = std::max(0.05f, distance * 0.1f);
  camera.farPlane = distance * 4 + 10;
  return camera;
}

DirectionalLight PictureLight(const Camera& camera) {
  DirectionalLight light;  // the day's colour and ambient
  const Vec3 from = Normalize(camera.rotation * Vec3{-0.6f, 0, -1} + Vec3::Up() * 1.4f);
  light.direction = from * -1.0f;
  light.shadows = false;
  return light;
}

bool MakeVehiclePicture(std::string_view sprite, const PictureDraw& draw) {
  const std::vector<VehicleRecord>& records = VehicleRecords();
  const auto found = std::find_if(records.begin(), records.end(),
                                  [sprite](const VehicleRecord& r) { return r.detailImage == sprite; });
  if (found == records.end() || sprite.empty() || !draw) return false;
  const VehicleRecord& record = *found;
  // Switched off before its parts are added: nothing of it wakes, ticks or is drawn.
  GameObject* root = GameObject::Create("Picture Model");
  root->SetActive(false);
  AddVehicleModel(root, record.looks.model, record.looks.body, record.looks.trim, record.tuning);
  const std::vector<const MeshRenderer*> parts = ShownParts(*root);
  const float aspect = static_cast<float>(kVehiclePictureWidth) / static_cast<float>(kVehiclePictureHeight);
  const Camera camera = ThreeQuarterView(parts, aspect);
  SpritePixels picture;
  picture.width = kVehiclePictureWidth;
  picture.height = kVehiclePictureHeight;
  picture.rgba = draw(parts, camera, PictureLight(camera), picture.width, picture.height);
  Destroy(root);
  if (picture.rgba.size() != static_cast<size_t>(picture.width * picture.height * 4)) {
    LogWarning("garage: no picture of '" + record.detailImage + "'");
    return false;
  }
  SpriteStore::Put(record.detailImage, std::move(picture));
  return true;
}

}  // namespace kl::content
