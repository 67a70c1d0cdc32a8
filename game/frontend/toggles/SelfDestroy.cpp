/*
 * Start schedules the removal by the name the constructor registers, and it takes the whole
 * object, not just this component.
 */
#include "game/frontend/toggles/SelfDestroy.h"

#include "platform/engine/GameObject.h"

namespace kl {

SelfDestroy::SelfDestroy() { Expose<SelfDestroy>({{"DestroyFunction", &SelfDestroy::DestroyFunction}}); }

void SelfDestroy::Start() { Invoke("DestroyFunction", time); }

void SelfDestroy::DestroyFunction() { Destroy(gameObject()); }

}  // namespace kl
