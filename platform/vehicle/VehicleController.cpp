#include "platform/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/SteeringFlags.h"
#include "platform/vehicle/VehicleRaycaster.h"

namespace kl {
namespace {
constexpr float kStandstillKmh = 1.0f;
// The hand brake: each rear wheel's brake as a share of the whole car's brake force, and
// what is left of the rear tyres' grip while it is held.
constexpr float kHandBrakeShare = 0.6f;
constexpr float kHandBrakeGrip = 0.6f;
float Clamp11(float v) { return std::clamp(v, -1.0f, 1.0f); }
}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() { Teardown(); }

void VehicleController::SetPedals(float gas, float brake) {
  gas_ = Clamp01(gas);
  brake_ = Clamp01(brake);
}

void VehicleController::SetTurnButtons(bool left, bool right) {
  left_ = left;
  right_ = right;
}

void VehicleController::SetSteeringValue(float value) { steeringValue_ = Clamp11(value); }
void VehicleController::SetTilt(float value) { tilt_ = Clamp11(value); }

void VehicleController::OnDisable() {
  Teardown();
  buildFailed_ = false;
}

void VehicleController::Build() {
  Teardown();
  body_ = GetComponent<Rigidbody>();
  world_ = PhysicsWorld::Current();
  if (!body_ || !world_) {
    LogError("VehicleController on '" + gameObject()->name() + "' needs a Rigidbody and a physics world");
    body_ = nullptr;
    world_ = nullptr;
    buildFailed_ = true;  // said once; enabling again retries
    return;
  }
  body_->setMass(tuning.mass);
  btRigidBody* chassis = body_->bulletBody();

  btRaycastVehicle::btVehicleTuning bt;
  bt.m_suspensionStiffness = tuning.suspensionStiffness;
  bt.m_suspensionCompression = tuning.suspensionCompression;
  bt.m_suspensionDamping = tuning.suspensionRelaxation;
  bt.m_maxSuspensionTravelCm = tuning.maxSuspensionTravelCm;
  bt.m_frictionSlip = tuning.frictionSlip;
  bt.m_maxSuspensionForce = tuning.maxSuspensionForce;
  raycaster_ = std::make_unique<VehicleRaycaster>(*world_, *body_);
  vehicle_ = std::make_unique<btRaycastVehicle>(bt, chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // right x, up y, forward z

  const btVector3 down(0, -1, 0);
  const btVector3 axle(-1, 0, 0);
  float x = tuning.wheelTrack * 0.5f;
  const std::array<btVector3, kWheels> at = {
      btVector3(-x, tuning.wheelConnectionHeight, tuning.frontAxle),
      btVector3(x, tuning.wheelConnectionHeight, tuning.frontAxle),
      btVector3(-x, tuning.wheelConnectionHeight, tuning.rearAxle),
      btVector3(x, tuning.wheelConnectionHeight, tuning.rearAxle)};
  for (int i = 0; i < kWheels; ++i) {
    btWheelInfo& w = vehicle_->addWheel(at[i], down, axle, tuning.suspensionRestLength,
                                        tuning.wheelRadius, bt, i < 2);
    w.m_wheelsDampingCompression = tuning.suspensionCompression;
    w.m_wheelsDampingRelaxation = tuning.suspensionRelaxation;
    w.m_rollInfluence = tuning.rollInfluence;
  }
  world_->AddAction(vehicle_.get());
  rearLocked_ = false;
  shiftUp_.clear();
  for (int g = 1; g <= tuning.Gears(); ++g) shiftUp_.push_back(tuning.ShiftUpRpm(g));
}

void VehicleController::Teardown() {
  // The world may have gone first, so it is asked about before the pointer is followed. The action
  // has to leave a live world before the vehicle is freed, or the world would step a dead object.
  if (vehicle_ && world_ && PhysicsWorld::IsLive(world_)) world_->RemoveAction(vehicle_.get());
  vehicle_.reset();
  raycaster_.reset();
  world_ = nullptr;
  body_ = nullptr;
}

void VehicleController::ReadInputs(float& throttle, float& brake, float& steer, bool& handBrake) const {
  float vertical = axes_ ? Clamp11(axes_("Vertical")) : 0;
  float horizontal = axes_ ? Clamp11(axes_("Horizontal")) : 0;
  throttle = std::max(gas_, std::max(vertical, 0.0f));
  brake = std::max(brake_, std::max(-vertical, 0.0f));
  float rig = SteeringFlags::wheelSteering  ? steeringValue_
              : SteeringFlags::tiltSteering ? tilt_
                                            : (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
  steer = Clamp11(horizontal + rig);
  handBrake = handBrake_ || (handBrakeReader_ && handBrakeReader_());
}

void VehicleController::FixedUpdate() {
  if (!vehicle_ || !PhysicsWorld::IsLive(world_)) {
    if (buildFailed_) return;
    Build();
  }
  if (!vehicle_) return;
  if (body_->isKinematic() || tuning.gearRatios.empty()) {
    engineForce_ = 0;
    braking_ = reversing_ = handBrakeOn_ = false;
    return;
  }
  // Bullet would let a resting chassis fall asleep and stop answering its pedals.
  body_->bulletBody()->activate(true);
  float dt = Engine::Current().fixedDeltaTime();
  float throttle = 0, brake = 0, steerInput = 0;
  bool handBrake = false;
  ReadInputs(throttle, brake, steerInput, handBrake);
  handBrakeOn_ = handBrake;

  // Steering comes back faster than it goes out, so a tap is a nudge.
  bool returning = std::fabs(steerInput) < std::fabs(steer_) || steerInput * steer_ < 0;
  float step = (returning ? tuning.steerReturnRate : tuning.steerRate) * dt;
  steer_ += std::clamp(steerInput - steer_, -step, step);
  float speed = speedKmh();
  // With this axle direction a positive angle turns the front wheels toward +x.
  float angle = steer_ * tuning.SteerAngleAt(speed) * kDeg2Rad;

  float force = 0, wheelBrake = 0;
  Drivetrain(throttle, brake, speed, dt, force, wheelBrake);
  engineForce_ = force;

  // All-wheel drive shares the same push over four wheels.
  float perWheel = force / static_cast<float>(tuning.DrivenWheels());
  // Bullet's brake is the most impulse a wheel may take in one step.
  float brakeImpulse = wheelBrake * dt;
  // The locked rear wheels take most of the tyres' grip, so the tail lets go sideways;
  // they neither drive nor roll while it is held.
  float handBrakeImpulse = tuning.brakeForce * kHandBrakeShare * dt;
  for (int i = 0; i < kWheels; ++i) {
    bool front = i < 2;
    bool locked = handBrake && !front;
    vehicle_->setSteeringValue(front ? angle : 0, i);
    bool driven = tuning.drive == VehicleDrive::All || (tuning.drive == VehicleDrive::Front) == front;
    vehicle_->applyEngineForce(driven && !locked ? perWheel : 0, i);
    float impulse = force != 0 ? 0 : brakeImpulse;
    vehicle_->setBrake(locked ? std::max(impulse, handBrakeImpulse) : impulse, i);
    // Touched only when the lever moves, so with it off the wheels are as built.
    if (!front && handBrake != rearLocked_)
      vehicle_->getWheelInfo(i).m_frictionSlip = tuning.frictionSlip * (locked ? kHandBrakeGrip : 1.0f);
  }
  rearLocked_ = handBrake;
  if (handBrake) braking_ = true;
  Resistance(speed);
  Steady(dt);
}

void VehicleController::Drivetrain(float throttle, float brake, float speed, float dt, float& force,
                                   float& wheelBrake) {
  const bool still = std::fabs(speed) < kStandstillKmh;
  const float perWheelBrake = tuning.brakeForce / kWheels;
  // Reverse only once the brake has held it still for a moment, so braking to a stop
  // never turns into backing up; the gas at a standstill takes it out of reverse.
  if (gear_ > 0) {
    heldStill_ = brake > 0 && throttle <= 0 && still ? heldStill_ + dt : 0;
    if (heldStill_ >= tuning.reverseDelay) {
      gear_ = -1;
      heldStill_ = 0;
    }
  } else if (throttle > 0 && speed > -kStandstillKmh) {
    gear_ = 1;
  }
  const bool reverse = gear_ < 0;
  const float gas = reverse ? brake : throttle;    // the pedal that drives
  const float stop = reverse ? throttle : brake;   // and the one that brakes
  const float along = reverse ? -speed : speed;    // speed the way the gear drives

  if (!reverse && shiftLeft_ <= 0) {
    auto up = [this](int gear) { return shiftUp_[static_cast<size_t>(gear - 1)]; };
    float rpm = tuning.RpmAt(speed, gear_);
    if (gear_ < tuning.Gears() && rpm >= up(gear_)) {
      ++gear_;
      shiftLeft_ = tuning.shiftTime;
    } else if (gear_ > 1 && tuning.RpmAt(speed, gear_ - 1) < up(gear_ - 1) * 0.8f) {
      --gear_;
      shiftLeft_ = tuning.shiftTime * 0.5f;
    }
  } else {
    shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
  }
  if (reverse) shiftLeft_ = 0;

  // Below the speed the gear turns it at, the clutch slips and the engine revs on.
  float launch = tuning.idleRpm + (tuning.redlineRpm - tuning.idleRpm) * 0.35f * gas;
  rpm_ = std::max(tuning.RpmAt(speed, gear_), std::max(launch, tuning.idleRpm));

  force = 0;
  wheelBrake = 0;
  braking_ = false;
  if (stop > 0 && along > -kStandstillKmh) {
    // The braking pedal, or the gas while it rolls the wrong way: the brakes, which
    // also hold it at a standstill.
    wheelBrake = stop * perWheelBrake;
    braking_ = true;
  } else if (gas > 0 && along < -kStandstillKmh) {
    wheelBrake = gas * perWheelBrake;  // rolling against the gear: brake first
    braking_ = true;
  } else if (gas > 0 && shiftLeft_ <= 0) {
    float push = gas * tuning.WheelForce(rpm_, gear_);
    // Reverse has a governor rather than a limiter.
    if (reverse) push *= std::clamp((tuning.reverseTopSpeed - along) / 3.0f, 0.0f, 1.0f);
    force = reverse ? -push : push;
  } else if (gas <= 0 && stop <= 0 && std::fabs(speed) < 3) {
    // No pedal at a crawl: the handbrake's hold, so it does not creep on a slope.
    wheelBrake = tuning.mass * 9.81f * 0.1f / kWheels;
  }
  if (brake > 0 && still && !reverse) braking_ = true;  // held, waiting for reverse
  reversing_ = reverse;
}

void VehicleController::Resistance(float speed) {
  int grounded = 0;
  for (int i = 0; i < kWheels; ++i) grounded += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
  Vec3 velocity = body_->velocity();
  float v = Length(velocity);
  if (v < 1e-3f) return;
  // Air drag on the whole body; rolling resistance and the engine's braking through the
  // tyres on the ground, faded in at a crawl so they never push it backward.
  constexpr float kAirDensity = 1.2f;
  Vec3 drag = velocity * (-0.5f * kAirDensity * tuning.dragArea * v);
  float forward = speed / 3.6f;
  float crawl = std::clamp(std::fabs(forward) / 1.0f, 0.0f, 1.0f);
  float rolling = tuning.rollingResistance * tuning.mass * 9.81f * crawl * static_cast<float>(grounded) / kWheels;
  float engineBrake = 0;
  if (engineForce_ == 0 && gear_ > 0 && shiftLeft_ <= 0 && rpm_ > tuning.idleRpm * 1.3f && grounded > 0)
    engineBrake = tuning.WheelForce(tuning.redlineRpm * 0.5f, gear_) * 0.08f * (rpm_ / tuning.redlineRpm) * crawl;
  float slowing = forward > 0 ? -(rolling + engineBrake) : rolling;
  body_->AddForce(drag + transform().forward() * slowing);
}

void VehicleController::Steady(float dt) {
  // Yaw is the driver's; roll and pitch rates are damped, and a body leaning far over
  // is turned back, so a knock from the side shoves the car rather than flipping it.
  Vec3 spin = body_->angularVelocity();
  Vec3 yaw = Vec3::Up() * spin.y;
  Vec3 tilt = spin - yaw;
  // Exponential decay keeps the damping the same over time whatever the step length: a damping of
  // 5 and a dt of 0.02 leave exp(-0.1), about 90 percent, of the tilt rate.
  tilt = tilt * std::exp(-tuning.tiltDamping * dt);
  Vec3 up = transform().up();
  constexpr float kLeanCos = 0.866f;  // 30 degrees
  if (up.y < kLeanCos) {
    // Turning about this axis brings the body's up toward the world's. At a lean of 60 degrees
    // up.y is 0.5 and lean is 1.047 radians, which scales the added spin. When the car lies
    // exactly on its roof the axis has no length, so no correction is added.
    Vec3 axis = Cross(up, Vec3::Up());
    float lean = std::acos(std::clamp(up.y, -1.0f, 1.0f));
    if (Length(axis) > 1e-4f) tilt += Normalize(axis) * (tuning.uprightStiffness * lean * dt);
  }
  body_->setAngularVelocity(yaw + tilt);
}

void VehicleController::LateUpdate() {
  if (!vehicle_) return;
  for (int i = 0; i < kWheels; ++i) {
    GameObject* model = wheelModels[static_cast<size_t>(i)].get();
    if (!model) continue;
    btTransform tf = WheelTransform(i);
    model->transform().setPosition(FromBt(tf.getOrigin()));
    model->transform().setRotation(FromBt(tf.getRotation()));
  }
}

// In degrees, where FixedUpdate hands Bullet radians, and worked out at the present speed.
float VehicleController::steerAngle() const { return steer_ * tuning.SteerAngleAt(speedKmh()); }

// Signed, and measured along the car's forward only, so sideways sliding does not count: 10 m/s
// ahead gives 36, 5 m/s backward gives -18. It reads 0 until the vehicle is built.
float VehicleController::speedKmh() const {
  if (!body_) return 0;
  return Dot(body_->velocity(), transform().forward()) * 3.6f;
}

// body_ is null until the vehicle is built, so the Rigidbody is looked up directly; Freeze and
// Unfreeze do the same and thus work before the first physics step.
bool VehicleController::frozen() const {
  const Rigidbody* rb = body_ ? body_ : GetComponent<Rigidbody>();
  return rb && rb->isKinematic();
}

void VehicleController::Freeze() {
  if (Rigidbody* rb = body_ ? body_ : GetComponent<Rigidbody>()) rb->setKinematic(true);
  engineForce_ = 0;
}

void VehicleController::Unfreeze() {
  if (Rigidbody* rb = body_ ? body_ : GetComponent<Rigidbody>()) rb->setKinematic(false);
}

void VehicleController::ResetVehicle() {
  Transform& t = transform();
  Vec3 forward = t.forward();
  forward.y = 0;
  t.setRotation(Quat::LookRotation(Length(forward) > 1e-4f ? forward : Vec3::Forward()));
  t.setPosition(t.position() + Vec3{0, tuning.suspensionRestLength, 0});
  if (body_) {
    body_->setVelocity({});
    body_->setAngularVelocity({});
  }
  steer_ = 0;
  gear_ = 1;
  shiftLeft_ = heldStill_ = 0;
  if (vehicle_) vehicle_->resetSuspension();
}

// Needs a built vehicle and a valid wheel index, which the callers check first.
btTransform VehicleController::WheelTransform(int wheel) const {
  // Bullet clears a wheel's ground contact when it recomputes the wheel's pose; keep it,
  // the next step finds it again anyway.
  btWheelInfo& info = vehicle_->getWheelInfo(wheel);
  bool contact = info.m_raycastInfo.m_isInContact;
  vehicle_->updateWheelTransform(wheel, false);
  info.m_raycastInfo.m_isInContact = contact;
  return vehicle_->getWheelTransformWS(wheel);
}

// Without a vehicle, or for an index out of range, the car's own position stands in; wheelRotation
// falls back likewise.
Vec3 VehicleController::wheelPosition(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= kWheels) return transform().position();
  return FromBt(WheelTransform(wheel).getOrigin());
}

Quat VehicleController::wheelRotation(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= kWheels) return transform().rotation();
  return FromBt(WheelTransform(wheel).getRotation());
}

bool VehicleController::wheelOnGround(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= kWheels) return false;
  return vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

}  // namespace kl
