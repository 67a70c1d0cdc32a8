/*
 * Start schedules the hiding by its registered name; an object shown again later is not hidden a
 * second time.
 */
#include "game/frontend/toggles/SelfHide.h"

#include "platform/engine/GameObject.h"

namespace kl {

SelfHide::SelfHide() { Expose<SelfHide>({{"HideFunction", &SelfHide::HideFunction}}); }

void SelfHide::Start() { Invoke("HideFunction", time); }

void SelfHide::HideFunction() { gameObject()->SetActive(false); }

}  // namespace kl
