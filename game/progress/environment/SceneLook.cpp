/*
 * Holds the installed look as a plain pointer; Install takes no ownership.
 */
#include "game/progress/environment/SceneLook.h"

namespace kl {
namespace {

SceneLook* current = nullptr;

}  // namespace

SceneLook* SceneLook::Current() { return current; }
void SceneLook::Install(SceneLook* look) { current = look; }

}  // namespace kl
