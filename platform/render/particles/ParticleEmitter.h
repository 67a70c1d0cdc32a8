#pragma once
// Sends out particles as round camera-facing sprites: smoke, flames, water, dust, snow.
// Content places one on an object and fills in its settings.
//
// Particles are drawing only. The emitter has no per-frame hook: the drawn frame
// advances every active emitter by the frame's scaled time (DrawAll) just before it
// draws them, so a headless run moves no particle, draws no random number the game
// uses and changes nothing a trace shows; at time scale 0 the particles stand still.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderList.h"
#include "platform/render/particles/ParticlePool.h"

namespace kl {

class Engine;

enum class ParticleSpace {
  World,  // particles stay where they were sent out; the emitter moves on without them
  Local,  // particles move with the emitter's object
};

struct ParticleSettings {
  size_t capacity = 64;     // the most particles alive at once; the oldest makes way
  float rate = 10;          // per second while emitting
  int burst = 0;            // sent out at once each time the emitter is switched on
  float lifetime = 1;       // seconds
  float lifetimeJitter = 0.25f;  // ± this fraction
  float speed = 1;          // metres per second
  float speedJitter = 0.25f;
  Vec3 direction{0, 1, 0};  // in the emitter's space
  float spread = 15;        // degrees off `direction`
  Vec3 box{};               // half extents of the box particles start in (emitter space)
  float startSize = 0.5f, endSize = 1;  // diameters over a particle's life
  float sizeJitter = 0.2f;
  Vec4 startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};  // over life
  float fadeIn = 0;         // fraction of life over which alpha rises from 0
  Vec3 gravity{};           // world space, m/s²
  float drag = 0;           // fraction of speed lost per second
  ParticleSpace space = ParticleSpace::World;
  BillboardBlend blend = BillboardBlend::Alpha;
};

class ParticleEmitter : public Component {
 public:
  ParticleSettings settings;
  bool emitting = true;  // off: no new particles at `rate`; those alive live on
  // Set: particles are thrown at this object's position so that gravity brings them
  // down on it (a water jet), instead of along `direction`.
  Ref<GameObject> aimAt;
  // On: particles start in `settings.box` around the drawn camera, `cameraOffset` from
  // it (x right, y up, z ahead, turned with the camera's heading), whichever camera
  // draws: weather that is wherever the player looks. World space only.
  bool aroundCamera = false;
  Vec3 cameraOffset{};

  // Sends out `count` particles on the next drawn frame (at the emitter, or at `world`).
  // Headless nothing is drawn, so nothing is sent; only the last few asks are kept.
  void Burst(int count);
  void BurstAt(Vec3 world, int count);

  // Advances every active, enabled emitter by the engine's scaled frame time and adds
  // its particles to the list. The drawer calls it once per drawn frame.
  static void DrawAll(const Engine& engine, RenderList& list);
  // One emitter's share of DrawAll.
  void Advance(float dt, const Camera* camera = nullptr);
  void AppendTo(RenderList& list) const;

  const ParticlePool& Pool() const { return pool_; }

  void OnEnable() override;

 private:
  struct PendingBurst {
    bool at = false;
    Vec3 position;
    int count = 0;
  };
  static constexpr size_t kMaxPendingBursts = 8;

  void Spawn(int count, const Vec3* worldAt, const Camera* camera = nullptr);
  void SpawnOne(const Mat4& toWorld, const Vec3* worldAt);
  Vec3 Launch(Vec3 worldOrigin);
  float Jitter(float value, float fraction);
  float Random01();

  ParticlePool pool_;
  std::vector<PendingBurst> bursts_;
  float carry_ = 0;  // part of a particle owed by `rate`
  uint32_t rng_ = 0;
  bool switchedOn_ = false;
};

}  // namespace kl
