#include "content/Effects.h"

#include <cmath>

#include "game/progress/environment/Snowfall.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/particles/ParticleEmitter.h"

namespace kl::content::effects {
namespace {

ParticleEmitter* Emitter(GameObject* parent, const char* name, Vec3 at, const ParticleSettings& settings) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().setLocalPosition(at);
  auto* e = o->AddComponent<ParticleEmitter>();
  e->settings = settings;
  return e;
}

ParticleSettings Sparks() {
  ParticleSettings s;
  s.capacity = 64;
  s.rate = 0;
  s.lifetime = 0.7f;
  s.speed = 7;
  s.speedJitter = 0.5f;
  s.spread = 75;
  s.startSize = 0.3f;
  s.endSize = 0.08f;
  s.startColor = {1, 0.85f, 0.4f, 1};
  s.endColor = {1, 0.35f, 0.05f, 0};
  s.gravity = {0, -9.8f, 0};
  s.blend = BillboardBlend::Additive;
  return s;
}

ParticleSettings Dust() {
  ParticleSettings s;
  s.capacity = 32;
  s.rate = 0;
  s.lifetime = 1.3f;
  s.speed = 2;
  s.speedJitter = 0.5f;
  s.spread = 80;
  s.startSize = 1.0f;
  s.endSize = 3.6f;
  s.startColor = {0.58f, 0.53f, 0.45f, 0.55f};
  s.endColor = {0.62f, 0.58f, 0.52f, 0};
  s.gravity = {0, -0.5f, 0};
  s.drag = 1.2f;
  return s;
}

// Sends out sparks and dust where the vehicle hits something hard enough to feel.
class ImpactEffects : public Component {
 public:
  Ref<ParticleEmitter> sparks, dust;

  void OnCollisionEnter(const Collision& collision) override {
    if (collision.tag() == "Ground") return;  // the level ends there: nothing to see
    float speed = Length(collision.relativeVelocity);
    if (speed < 2) return;
    int count = static_cast<int>(std::fmin(speed * 4, 40.0f));
    if (ParticleEmitter* e = sparks.get()) e->BurstAt(collision.point, count);
    if (ParticleEmitter* e = dust.get()) e->BurstAt(collision.point, count / 3 + 4);
  }
};

// Bursts its emitter where whatever falls in meets the water.
class SplashOnEnter : public Component {
 public:
  Ref<ParticleEmitter> splash;
  float surface = 0;  // world height of the water

  void OnTriggerEnter(Collider& other) override {
    ParticleEmitter* e = splash.get();
    if (!e) return;
    Vec3 at = other.gameObject()->transform().position();
    at.y = surface;
    e->BurstAt(at, 60);
  }
};

}  // namespace

void AddFlames(GameObject* tongue, bool big) {
  ParticleSettings s;
  s.capacity = big ? 120 : 50;
  s.rate = big ? 80 : 30;
  s.lifetime = big ? 1.0f : 0.7f;
  s.speed = big ? 2.6f : 1.8f;
  s.spread = 18;
  s.box = big ? Vec3{3.2f, 0.4f, 3.2f} : Vec3{0.8f, 0.2f, 0.3f};
  s.startSize = big ? 2.2f : 1.2f;
  s.endSize = 0.4f;
  // Covering, not additive: in daylight added light washes out to white.
  s.startColor = {1, 0.78f, 0.22f, 0.95f};
  s.endColor = {0.85f, 0.18f, 0.03f, 0};
  s.fadeIn = 0.08f;
  s.gravity = {0, 2, 0};  // hot air rises faster as it goes
  s.blend = BillboardBlend::Glow;
  Emitter(tongue, "Flame Particles", {0, 0.3f, 0}, s);

  // Embers: a few sparks of light thrown up out of the flames.
  ParticleSettings e = Sparks();
  e.capacity = 30;
  e.rate = big ? 14 : 5;
  e.lifetime = 1.6f;
  e.speed = 3.5f;
  e.spread = 30;
  e.box = s.box;
  e.startSize = 0.25f;
  e.endSize = 0.1f;
  e.gravity = {0.4f, 1.0f, 0};
  e.drag = 0.5f;
  Emitter(tongue, "Embers", {0, 0.5f, 0}, e);
}

void AddSmoke(GameObject* fire, float height) {
  ParticleSettings s;
  s.capacity = 70;
  s.rate = 12;
  s.lifetime = 5;
  s.speed = 1.8f;
  s.spread = 12;
  s.box = {1.8f, 0.3f, 1.8f};
  s.startSize = 1.6f;
  s.endSize = 7;
  s.startColor = {0.2f, 0.19f, 0.18f, 0.6f};
  s.endColor = {0.5f, 0.5f, 0.5f, 0};
  s.fadeIn = 0.12f;
  s.gravity = {0.5f, 0.3f, 0.2f};  // a light breeze bends the column
  s.drag = 0.15f;
  Emitter(fire, "Smoke", {0, height, 0}, s);
}

void AddWaterJet(GameObject* hose, GameObject* aim) {
  ParticleSettings s;
  s.capacity = 120;
  s.rate = 70;
  s.lifetime = 1.1f;
  s.lifetimeJitter = 0.1f;
  s.speed = 11;
  s.speedJitter = 0.06f;
  s.spread = 2.5f;
  s.startSize = 0.35f;
  s.endSize = 1.2f;
  s.startColor = {0.7f, 0.84f, 1, 0.9f};
  s.endColor = {0.85f, 0.92f, 1, 0.35f};
  s.gravity = {0, -9.8f, 0};
  ParticleEmitter* jet = Emitter(hose, "Water Jet", {0.45f, 1.25f, 0.6f}, s);
  jet->aimAt = aim;

  ParticleSettings spray;
  spray.capacity = 60;
  spray.rate = 30;
  spray.lifetime = 0.7f;
  spray.speed = 3;
  spray.spread = 60;
  spray.startSize = 0.4f;
  spray.endSize = 1.3f;
  spray.startColor = {0.9f, 0.95f, 1, 0.7f};
  spray.endColor = {1, 1, 1, 0};
  spray.gravity = {0, -6, 0};
  // The aim's own axes are turned (its y points ahead): the spray goes up in the world.
  GameObject* at = GameObject::Create("Water Spray", aim);
  auto* e = at->AddComponent<ParticleEmitter>();
  e->settings = spray;
  e->settings.direction = at->transform().InverseTransformDirection(Vec3::Up());
}

void AddVehicleEffects(GameObject* vehicle, const VehicleTuning& tuning) {
  ParticleSettings s;
  s.capacity = 28;
  s.rate = 14;
  s.lifetime = 1.3f;
  s.speed = 1.2f;
  s.direction = {0, 0.35f, -1};
  s.spread = 15;
  s.startSize = 0.22f;
  s.endSize = 1.0f;
  s.startColor = {0.32f, 0.32f, 0.33f, 0.4f};
  s.endColor = {0.6f, 0.6f, 0.62f, 0};
  s.gravity = {0, 0.6f, 0};
  s.drag = 0.6f;
  Vec3 exhaust{tuning.bodySize.x * 0.3f, tuning.bodyCenter.y - tuning.bodySize.y * 0.35f,
               tuning.bodyCenter.z - tuning.bodySize.z * 0.5f - 0.05f};
  Emitter(vehicle, "Exhaust", exhaust, s);

  auto* impact = vehicle->AddComponent<ImpactEffects>();
  // Sparks and dust stay where they were struck: their emitter is not the vehicle's.
  impact->sparks = Emitter(vehicle, "Impact Sparks", {}, Sparks());
  impact->dust = Emitter(vehicle, "Impact Dust", {}, Dust());
}

void AddSplash(GameObject* river, float surface) {
  ParticleSettings s;
  s.capacity = 120;
  s.rate = 0;
  s.lifetime = 1.2f;
  s.speed = 5;
  s.speedJitter = 0.5f;
  s.spread = 35;
  s.box = {1.2f, 0, 1.2f};
  s.startSize = 0.5f;
  s.endSize = 1.4f;
  s.startColor = {0.85f, 0.92f, 1, 0.85f};
  s.endColor = {0.9f, 0.95f, 1, 0};
  s.gravity = {0, -9.8f, 0};
  GameObject* holder = GameObject::Create("Splash", river);
  auto* e = holder->AddComponent<ParticleEmitter>();
  e->settings = s;
  e->settings.direction = holder->transform().InverseTransformDirection(Vec3::Up());
  auto* splash = river->AddComponent<SplashOnEnter>();
  splash->splash = e;
  splash->surface = surface;
}

void AddSnowfall(GameObject* parent) {
  ParticleSettings s;
  s.capacity = 1000;
  s.rate = 160;
  s.lifetime = 6;
  s.lifetimeJitter = 0.1f;
  s.speed = 1.8f;
  s.direction = {0.15f, -1, 0};
  s.spread = 12;
  s.box = {22, 3, 24};
  s.startSize = 0.26f;
  s.endSize = 0.26f;
  s.sizeJitter = 0.35f;
  s.startColor = {1, 1, 1, 0.95f};
  s.endColor = {1, 1, 1, 0.7f};
  s.fadeIn = 0.08f;
  s.blend = BillboardBlend::Glow;  // white against the grey sky, not dimmed to its grey
  GameObject* o = GameObject::Create("Snowfall", parent);
  auto* e = o->AddComponent<ParticleEmitter>();
  e->settings = s;
  e->aroundCamera = true;
  e->cameraOffset = {0, 8, 16};
  e->setEnabled(false);  // until the mode says it snows
  o->AddComponent<Snowfall>()->snow = e;
}

}  // namespace kl::content::effects
