#include "platform/vehicle/SceneCamera.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace kl {
namespace {

// The cameras switched on now; few, so a plain list.
std::vector<SceneCamera*>& Live() {
  static std::vector<SceneCamera*> cameras;
  return cameras;
}

unsigned long long& Serial() {
  static unsigned long long serial = 0;
  return serial;
}

// Identity only, never followed: the last camera the trace named.
const SceneCamera*& Announced() {
  static const SceneCamera* last = nullptr;
  return last;
}

}  // namespace

void SceneCamera::setPriority(int priority) {
  priority_ = priority;
  Announce();
}

SceneCamera* SceneCamera::Drawn() {
  SceneCamera* best = nullptr;
  for (SceneCamera* c : Live())
    if (!best || c->priority_ > best->priority_ ||
        (c->priority_ == best->priority_ && c->switchedOn_ > best->switchedOn_))
      best = c;
  return best;
}

void SceneCamera::OnEnable() {
  switchedOn_ = ++Serial();
  Live().push_back(this);
  Announce();
}

void SceneCamera::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (Announced() == this) Announced() = nullptr;
  Announce();
}

void SceneCamera::Announce() {
  SceneCamera* drawn = Drawn();
  // A scene being torn down hands the view round on its way out: not worth a line.
  if (!drawn || drawn == Announced() || drawn->gameObject()->destroyPending()) return;
  Announced() = drawn;
  if (TraceEnabled()) TraceLine("camera", drawn->gameObject()->HierarchyPath());
}

}  // namespace kl
