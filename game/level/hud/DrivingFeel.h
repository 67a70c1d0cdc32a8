#pragma once
// What the driving sounds like and how a hit feels: the engine's hum rises with the
// speed, tyres squeal (and mark the road) in hard turns and stops, a crash thuds and
// flashes the screen red. Silent while the level is paused, ended or on foot.
#include "platform/audio/SoundSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace kl {

class GameManager;
class TyreTracks;

class DrivingFeel : public Component {
 public:
  static constexpr float kSkidSpeed = 35;     // km/h below which nothing squeals
  static constexpr float kSkidSteer = 0.75f;  // share of full lock that squeals
  static constexpr float kFlashSeconds = 0.3f;

  Ref<GameManager> manager;
  Ref<SoundSource> engine;
  Ref<SoundSource> skid;
  Ref<SoundSource> crash;
  Ref<Image> flash;
  Ref<TyreTracks> tracks;

  void Start() override;
  void Update() override;

 private:
  int lastHealth_ = 0;
  float flashLeft_ = 0;
};

}  // namespace kl
