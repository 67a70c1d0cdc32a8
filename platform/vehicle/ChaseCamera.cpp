#include "platform/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/SceneCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {
constexpr float kReferenceLength = 4.2f;  // the views are set for a car this long
constexpr float kNearest = 0.5f;          // metres from the point looked at, however tight
}  // namespace

ChaseCamera::ChaseCamera() {
  ChaseView nearView;
  ChaseView farView;
  farView.distance = 10;
  farView.height = 4;
  farView.fov = 55;
  ChaseView hood;
  hood.attached = true;
  hood.offset = {0, 1.1f, 0.6f};
  hood.fov = 70;
  ChaseView high;
  high.distance = 7;
  high.height = 7;
  high.lookHeight = 0.5f;
  high.fov = 55;
  views = {nearView, farView, hood, high};
}

void ChaseCamera::ChangeCamera() {
  if (views.empty()) return;
  SetView((view_ + 1) % static_cast<int>(views.size()));
}

void ChaseCamera::SetView(int index) {
  if (index < 0 || index >= static_cast<int>(views.size())) {
    LogWarning("ChaseCamera: no view " + std::to_string(index));
    return;
  }
  view_ = index;
  snap_ = true;
}

void ChaseCamera::Awake() {
  // What draws the view: a chase camera always brings one.
  if (!GetComponent<SceneCamera>()) gameObject()->AddComponent<SceneCamera>();
}

void ChaseCamera::OnEnable() { snap_ = true; }

void ChaseCamera::LateUpdate() {
  // One camera serves the level: unset, it follows whichever vehicle is being driven.
  if (!target) {
    if (auto* driven = FindObjectOfType<VehicleController>()) target = driven->gameObject();
  }
  GameObject* t = target.get();
  if (t && t != followed_) {
    followed_ = t;
    snap_ = true;
    if (onNewTarget) onNewTarget(*this, *t);
  }
  if (!t || views.empty()) return;
  if (view_ >= static_cast<int>(views.size())) view_ = 0;
  ChaseView v = views[static_cast<size_t>(view_)];
  const Transform& tt = t->transform();
  // A long vehicle (a bus) is followed from further back and higher, in proportion.
  if (auto* vehicle = t->GetComponent<VehicleController>()) {
    float scale = std::max(1.0f, vehicle->tuning.bodySize.z / kReferenceLength);
    v.distance *= scale;
    v.height *= scale;
    v.lookHeight *= scale;
    v.offset = v.offset * scale;
  }
  fov_ = std::clamp(v.fov + fovOffset, 20.0f, 110.0f);

  if (v.attached) {
    position_ = tt.TransformPoint(v.offset);
    rotation_ = tt.rotation();
  } else {
    Vec3 flat = tt.forward();
    flat.y = 0;
    float heading = Length(flat) > 1e-4f ? std::atan2(flat.x, flat.z) * kRad2Deg : yaw_;
    float wantedHeight = tt.position().y + v.height;
    // Only the heading and the height are smoothed: the camera keeps its distance at
    // any speed instead of dropping back. Scaled time, so a paused game holds it.
    float k = snap_ ? 1.0f : 1.0f - std::exp(-v.damping * Engine::Current().deltaTime());
    float turn = std::remainder(heading - yaw_, 360.0f);
    yaw_ = snap_ ? heading : yaw_ + turn * k;
    height_ = snap_ ? wantedHeight : height_ + (wantedHeight - height_) * k;
    Vec3 back{std::sin(yaw_ * kDeg2Rad), 0, std::cos(yaw_ * kDeg2Rad)};
    Vec3 wanted = tt.position() - back * v.distance;
    wanted.y = height_;
    const Vec3 pivot = tt.position() + Vec3{0, v.lookHeight, 0};
    position_ = KeepOutOfWalls(pivot, wanted, v);
    rotation_ = Quat::LookRotation(pivot - position_);
  }
  snap_ = false;
  transform().setPosition(position_);
  transform().setRotation(rotation_);
  if (SceneCamera* camera = GetComponent<SceneCamera>()) camera->fov = fov_;
}

Vec3 ChaseCamera::KeepOutOfWalls(Vec3 pivot, Vec3 wanted, const ChaseView& v) {
  const Vec3 arm = wanted - pivot;
  const float full = Length(arm);
  float needed = 0;
  PhysicsWorld* world = PhysicsWorld::Current();
  if (world && v.clearance > 0 && full > kNearest)
    if (auto hit = world->SphereCastStatic(pivot, v.clearance, arm, full))
      needed = full - std::max(hit->distance, kNearest);
  // In at once; out gently, so a lamp post flicking past does not make the view pump.
  if (snap_ || needed >= pull_) {
    pull_ = needed;
  } else {
    pull_ = needed + (pull_ - needed) * std::exp(-v.easeOut * Engine::Current().deltaTime());
    if (pull_ - needed < 1e-3f) pull_ = needed;
  }
  if (pull_ <= 0) return wanted;
  return pivot + arm * (std::max(full - pull_, std::min(kNearest, full)) / full);
}

}  // namespace kl
