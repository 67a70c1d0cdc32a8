#pragma once
// Named clips that swing one object between two local rotations over a few seconds of
// scaled time. Playing a clip replaces the one in progress.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

struct AnimationClip {
  std::string name;
  Ref<GameObject> target;
  Vec3 fromEuler, toEuler;  // local, degrees
  float length = 0.5f;      // seconds
};

class Animation : public Component {
 public:
  // False (and a log line) for a clip it does not hold.
  bool Play(std::string_view name);
  bool isPlaying() const { return playing_ >= 0; }
  void Update() override;

  std::vector<AnimationClip> clips;

 private:
  void Pose(const AnimationClip& clip, float t);

  int playing_ = -1;
  float elapsed_ = 0;
};

}  // namespace kl
