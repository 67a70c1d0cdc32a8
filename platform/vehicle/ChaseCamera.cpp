#include "platform/vehicle/ChaseCamera.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {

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
  views = {nearView, farView, hood};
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

void ChaseCamera::OnEnable() { snap_ = true; }

void ChaseCamera::LateUpdate() {
  // One camera serves the level: unset, it follows whichever vehicle is being driven.
  if (!target) {
    if (auto* driven = FindObjectOfType<VehicleController>()) target = driven->gameObject();
  }
  GameObject* t = target.get();
  if (!t || views.empty()) return;
  if (view_ >= static_cast<int>(views.size())) view_ = 0;
  const ChaseView& v = views[static_cast<size_t>(view_)];
  const Transform& tt = t->transform();
  fov_ = v.fov;

  if (v.attached) {
    position_ = tt.TransformPoint(v.offset);
    rotation_ = tt.rotation();
  } else {
    Vec3 flat = tt.forward();
    flat.y = 0;
    flat = Length(flat) > 1e-4f ? Normalize(flat) : Vec3::Forward();
    Vec3 wanted = tt.position() - flat * v.distance + Vec3{0, v.height, 0};
    // Frame-rate independent approach; scaled time, so a paused game holds the camera.
    float k = snap_ ? 1.0f : 1.0f - std::exp(-v.damping * Engine::Current().deltaTime());
    position_ = Lerp(position_, wanted, k);
    rotation_ = Quat::LookRotation(tt.position() + Vec3{0, v.lookHeight, 0} - position_);
  }
  snap_ = false;
  transform().setPosition(position_);
  transform().setRotation(rotation_);
}

}  // namespace kl
