/*
 * Copies the followed object's x and z on each update and keeps its own y; with no object it stays
 * put.
 */
#include "game/level/cameras/PlayerFollow.h"

#include "game/level/GameManager.h"

namespace kl {

void PlayerFollow::Start() {
  if (GameManager* manager = GameManagerScript.get()) player = manager->vehicle;
}

void PlayerFollow::Update() {
  GameObject* p = player.get();
  if (!p) return;
  Vec3 at = p->transform().position();
  transform().setPosition({at.x, transform().position().y, at.z});
}

}  // namespace kl
