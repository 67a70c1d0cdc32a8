/*
 * Attaches particle emitters to scene objects and fills in their settings. Each function goes
 * through one helper that makes a named child object with an emitter on it. Effects with a steady
 * rate stream by themselves, while sparks, dust and splashes have rate 0 and are handed to a
 * component that reacts to events. Capacities are chosen to hold at least rate times lifetime, the
 * number of particles alive at once in a steady stream, so keep the three values in step when
 * tuning.
 */
#include "content/Effects.h"

#include <cmath>

#include "game/level/objectives/ImpactEffects.h"
#include "game/level/objectives/SplashOnEnter.h"
#include "game/progress/environment/Snowfall.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace kl::content::effects {
namespace {

// The position is local to the parent. The settings are copied into the emitter, so a caller can
// change them afterwards without touching the shared constants.
ParticleEmitter* Emitter(GameObject* parent, const char* name, Vec3 at, const ParticleSettings& settings) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().setLocalPosition(at);
  auto* e = o->AddComponent<ParticleEmitter>();
  e->settings = settings;
  return e;
}

// An emitter whose particles go up in the world, however its parent is turned.
ParticleEmitter* UpwardEmitter(GameObject* parent, const char* name, const ParticleSettings& settings) {
  // The world's up is turned into the emitter's own axes once, after it has been parented. The
  // stored direction is not worked out again if the parent is turned later, so turn the parent
  // before calling this.
  ParticleEmitter* e = Emitter(parent, name, {}, settings);
  e->settings.direction = e->transform().InverseTransformDirection(Vec3::Up());
  return e;
}

// Rate 0 means no steady stream. AddFlames also copies these settings for its embers and sets a
// rate of its own; a change to the colours, the blend or the speed jitter here therefore shows in
// the embers too.
constexpr ParticleSettings kSparks{.capacity = 64, .rate = 0, .lifetime = 0.7f, .speed = 7, .speedJitter = 0.5f,
                                   .spread = 75, .startSize = 0.3f, .endSize = 0.08f,
                                   .startColor = {1, 0.85f, 0.4f, 1}, .endColor = {1, 0.35f, 0.05f, 0},
                                   .gravity = {0, -9.8f, 0}, .blend = BillboardBlend::Additive};

constexpr ParticleSettings kDust{.capacity = 32, .rate = 0, .lifetime = 1.3f, .speed = 2, .speedJitter = 0.5f,
                                 .spread = 80, .startSize = 1.0f, .endSize = 3.6f,
                                 .startColor = {0.58f, 0.53f, 0.45f, 0.55f}, .endColor = {0.62f, 0.58f, 0.52f, 0},
                                 .gravity = {0, -0.5f, 0}, .drag = 1.2f};

}  // namespace

// The big variant holds about 80 x 1.0 = 80 particles at once out of 120, the small one 30 x 0.7 =
// 21 out of 50.
void AddFlames(GameObject* tongue, bool big) {
  // Covering, not additive: in daylight added light washes out to white.
  const ParticleSettings flames{.capacity = big ? 120u : 50u, .rate = big ? 80.0f : 30.0f,
                                .lifetime = big ? 1.0f : 0.7f, .speed = big ? 2.6f : 1.8f, .spread = 18,
                                .box = big ? Vec3{3.2f, 0.4f, 3.2f} : Vec3{0.8f, 0.2f, 0.3f},
                                .startSize = big ? 2.2f : 1.2f, .endSize = 0.4f,
                                .startColor = {1, 0.78f, 0.22f, 0.95f}, .endColor = {0.85f, 0.18f, 0.03f, 0},
                                .fadeIn = 0.08f, .gravity = {0, 2, 0},  // hot air rises faster as it goes
                                .blend = BillboardBlend::Glow};
  Emitter(tongue, "Flame Particles", {0, 0.3f, 0}, flames);

  // Embers: a few sparks of light thrown up out of the flames.
  ParticleSettings embers = kSparks;
  // Enough for the big fire, where 14 x 1.6 gives about 22 embers alive at once; the small one has
  // 5 x 1.6 = 8.
  embers.capacity = 30;
  embers.rate = big ? 14 : 5;
  embers.lifetime = 1.6f;
  embers.speed = 3.5f;
  embers.spread = 30;
  // Embers start over the same area as the flames, whichever size was chosen.
  embers.box = flames.box;
  embers.startSize = 0.25f;
  embers.endSize = 0.1f;
  // The sparks' downward pull is replaced by a gentle lift with a sideways drift, so embers rise
  // instead of dropping.
  embers.gravity = {0.4f, 1.0f, 0};
  embers.drag = 0.5f;
  Emitter(tongue, "Embers", {0, 0.5f, 0}, embers);
}

void AddSmoke(GameObject* fire, float height) {
  // The long lifetime makes the column: 12 a second for 5 seconds is about 60 puffs at once, out
  // of 70.
  Emitter(fire, "Smoke", {0, height, 0},
          {.capacity = 70, .rate = 12, .lifetime = 5, .speed = 1.8f, .spread = 12, .box = {1.8f, 0.3f, 1.8f},
           .startSize = 1.6f, .endSize = 7, .startColor = {0.2f, 0.19f, 0.18f, 0.6f},
           .endColor = {0.5f, 0.5f, 0.5f, 0}, .fadeIn = 0.12f,
           .gravity = {0.5f, 0.3f, 0.2f},  // a light breeze bends the column
           .drag = 0.15f});
}

void AddWaterJet(GameObject* hose, GameObject* aim) {
  ParticleEmitter* jet = Emitter(
      hose, "Water Jet", {0.45f, 1.25f, 0.6f},
      {.capacity = 120, .rate = 70, .lifetime = 1.1f, .lifetimeJitter = 0.1f, .speed = 11, .speedJitter = 0.06f,
       .spread = 2.5f, .startSize = 0.35f, .endSize = 1.2f, .startColor = {0.7f, 0.84f, 1, 0.9f},
       .endColor = {0.85f, 0.92f, 1, 0.35f}, .gravity = {0, -9.8f, 0}});
  // The jet is given the aim object itself rather than a fixed direction, and the spray below is a
  // child of that same object, so the two belong to one target.
  jet->aimAt = aim;
  // The aim's own axes are turned (its y points ahead): the spray goes up in the world.
  UpwardEmitter(aim, "Water Spray",
                {.capacity = 60, .rate = 30, .lifetime = 0.7f, .speed = 3, .spread = 60, .startSize = 0.4f,
                 .endSize = 1.3f, .startColor = {0.9f, 0.95f, 1, 0.7f}, .endColor = {1, 1, 1, 0},
                 .gravity = {0, -6, 0}});
}

void AddVehicleEffects(GameObject* vehicle, const VehicleTuning& tuning) {
  // Places the pipe low, to one side and just behind the body, from the tuning's box. With a body
  // size of 2 x 1.5 x 4 centred at height 1 and z 0, this gives x 0.6, y 1 - 0.525 = 0.475 and z
  // -2 - 0.05 = -2.05. The body centre's x is not used.
  Vec3 exhaust{tuning.bodySize.x * 0.3f, tuning.bodyCenter.y - tuning.bodySize.y * 0.35f,
               tuning.bodyCenter.z - tuning.bodySize.z * 0.5f - 0.05f};
  Emitter(vehicle, "Exhaust", exhaust,
          {.capacity = 28, .rate = 14, .lifetime = 1.3f, .speed = 1.2f, .direction = {0, 0.35f, -1}, .spread = 15,
           .startSize = 0.22f, .endSize = 1.0f, .startColor = {0.32f, 0.32f, 0.33f, 0.4f},
           .endColor = {0.6f, 0.6f, 0.62f, 0}, .gravity = {0, 0.6f, 0}, .drag = 0.6f});

  auto* impact = vehicle->AddComponent<ImpactEffects>();
  // Sparks and dust stay where they were struck: their emitter is not the vehicle's.
  impact->sparks = Emitter(vehicle, "Impact Sparks", {}, kSparks);
  // Both impact emitters have rate 0 and sit idle until something asks them for particles.
  impact->dust = Emitter(vehicle, "Impact Dust", {}, kDust);
}

void AddSplash(GameObject* river, float surface) {
  auto* splash = river->AddComponent<SplashOnEnter>();
  // The river may be turned, so the droplets are aimed by the world's up and not by the river's
  // own axes.
  splash->splash = UpwardEmitter(
      river, "Splash",
      {.capacity = 120, .rate = 0, .lifetime = 1.2f, .speed = 5, .speedJitter = 0.5f, .spread = 35,
       .box = {1.2f, 0, 1.2f}, .startSize = 0.5f, .endSize = 1.4f, .startColor = {0.85f, 0.92f, 1, 0.85f},
       .endColor = {0.9f, 0.95f, 1, 0}, .gravity = {0, -9.8f, 0}});
  splash->surface = surface;
}

void AddSnowfall(GameObject* parent) {
  // 160 flakes a second living 6 seconds make about 960 at once, just under the capacity; raising
  // either value means raising the capacity too.
  ParticleEmitter* e = Emitter(
      parent, "Snowfall", {},
      {.capacity = 1000, .rate = 160, .lifetime = 6, .lifetimeJitter = 0.1f, .speed = 1.8f,
       .direction = {0.15f, -1, 0}, .spread = 12, .box = {22, 3, 24}, .startSize = 0.26f, .endSize = 0.26f,
       .sizeJitter = 0.35f, .startColor = {1, 1, 1, 0.95f}, .endColor = {1, 1, 1, 0.7f}, .fadeIn = 0.08f,
       .blend = BillboardBlend::Glow});  // white against the grey sky, not dimmed to its grey
  e->aroundCamera = true;
  e->cameraOffset = {0, 8, 16};
  // The emitter alone is disabled. Its object stays active, so the Snowfall added next is not
  // switched off with it.
  e->setEnabled(false);  // until the mode says it snows
  e->gameObject()->AddComponent<Snowfall>()->snow = e;
}

}  // namespace kl::content::effects
