/*
 * Turns the level's state into sound, tyre marks and a screen flash on each frame. Whether the car
 * is being driven gates the engine loop and the skid test, and the skid result feeds both the
 * squeal and the tracks. Damage is noticed by comparing health with the previous frame's, so Start
 * takes the first reading.
 */
#include "game/level/hud/DrivingFeel.h"

#include <algorithm>
#include <cmath>

#include "game/level/GameManager.h"
#include "game/level/hud/LevelState.h"
#include "game/level/hud/TyreTracks.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Style.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {

void Loop(SoundSource* s, bool on, float pitch) {
  if (!s) return;
  if (on && !s->isPlaying()) s->Play();
  if (!on && s->isPlaying()) s->Stop();
  if (on) s->setPitch(pitch);
}

}  // namespace

void DrivingFeel::Start() {
  if (GameManager* m = manager.get()) lastHealth_ = m->health;
}

void DrivingFeel::Update() {
  GameManager* m = manager.get();
  if (!m) return;
  const bool ended = hud::LevelEnded(*m);
  const VehicleController* car = m->vehiclePhysics.get();
  const bool driving = car && m->vehicleControls && m->vehicleControls->activeSelf() && !m->gamePause && !ended &&
                       Time::timeScale() > 0;
  const float kmh = car ? std::abs(car->speedKmh()) : 0;
  // Pitch runs from 0.7 at rest to 2.0 at 160 km/h and above; 80 km/h gives 0.7 + 0.5 * 1.3 =
  // 1.35.
  Loop(engine.get(), driving, 0.7f + std::min(kmh, 160.0f) / 160.0f * 1.3f);
  bool skidding = false;
  if (driving && kmh > kSkidSpeed) {
    // Braking hard while going forward, or the wheel near full lock.
    const bool braking = Input::GetAxis("Vertical") < -0.5f && car->speedKmh() > kSkidSpeed;
    skidding = std::abs(car->steering()) > kSkidSteer || braking;
  }
  Loop(skid.get(), skidding, 1);
  if (TyreTracks* t = tracks.get()) {
    if (skidding && car) t->Lay(*car, std::abs(car->steering()) > kSkidSteer);
    else t->Lift();
  }

  if (m->health < lastHealth_ && !ended) {
    if (SoundSource* c = crash.get()) c->Play();
    flashLeft_ = kFlashSeconds;
  }
  lastHealth_ = m->health;
  if (Image* f = flash.get()) {
    // Unscaled time lets the flash fade out even while the game's time is stopped.
    flashLeft_ = std::max(0.0f, flashLeft_ - Time::unscaledDeltaTime());
    f->setColor(ui::style::kBad.WithAlpha(0.35f * flashLeft_ / kFlashSeconds));
  }
}

}  // namespace kl
