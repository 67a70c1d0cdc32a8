/*
 * Play finds a clip by name, poses its start and marks it as playing; Update then advances and
 * poses it until its length is reached, when playing_ returns to -1.
 */
#include "game/level/objectives/Animation.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {

bool Animation::Play(std::string_view name) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != name) continue;
    playing_ = static_cast<int>(i);
    elapsed_ = 0;
    Pose(clips[i], 0);
    return true;
  }
  LogWarning("Animation has no clip '" + std::string(name) + "'");
  return false;
}

void Animation::Update() {
  if (playing_ < 0) return;
  const AnimationClip& clip = clips[static_cast<size_t>(playing_)];
  elapsed_ += Time::deltaTime();
  // A length of 0 or less gives 1, so the clip takes its end pose on the next update.
  float t = clip.length > 0 ? std::min(elapsed_ / clip.length, 1.0f) : 1.0f;
  Pose(clip, t);
  if (t >= 1) playing_ = -1;
}

void Animation::Pose(const AnimationClip& clip, float t) {
  if (GameObject* o = clip.target.get())
    o->transform().setLocalEulerAngles(Lerp(clip.fromEuler, clip.toEuler, t));
}

}  // namespace kl
