/*
 * Passes the scene "Selection" to the loader at start and leaves the rest to it.
 */
#include "game/frontend/flow/Splash.h"

#include "platform/engine/Log.h"

namespace kl {

void Splash::Start() {
  LevelLoader* loader = levelLoader.get();
  if (!loader) {
    LogError("Splash has no level loader; the menu is never loaded");
    return;
  }
  loader->LoadLevel("Selection");
}

}  // namespace kl
