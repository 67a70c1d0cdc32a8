/*
 * Restarts the fade each time the panel is enabled and advances it each frame, with Apply turning
 * progress into alpha and scale.
 */
#include "game/frontend/widgets/PanelFade.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kl {

void PanelFade::OnEnable() {
  if (!group_) {
    group_ = gameObject()->GetComponent<CanvasGroup>();
    // The group is added once and kept for later shows.
    if (!group_) group_ = gameObject()->AddComponent<CanvasGroup>();
  }
  elapsed_ = 0;
  // Starts transparent, before the first Update.
  Apply(0);
}

void PanelFade::Update() {
  if (elapsed_ >= duration) return;
  elapsed_ += Time::unscaledDeltaTime();
  Apply(duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1);
}

void PanelFade::Apply(float t) {
  // Halfway, t = 0.5 gives 0.75, so the scale below is 0.99.
  const float eased = 1 - (1 - t) * (1 - t);  // fast start, soft landing
  if (CanvasGroup* g = group_.get()) g->setAlpha(eased);
  if (!grow) return;
  const float s = 0.96f + 0.04f * eased;
  gameObject()->transform().setLocalScale({s, s, 1});
}

}  // namespace kl
