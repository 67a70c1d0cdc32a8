#pragma once
// Fades and locks a whole subtree: alphas of enabled groups up the parents multiply,
// a non-interactable group makes every Selectable below it ignore clicks, and a group
// that does not block raycasts lets pointer hits pass through its subtree.
#include "platform/engine/Component.h"

namespace kl {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  // Stops the walk up the parents here: groups above this one have no say.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void setIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // What the groups on an object and its parents allow, together.
  static float AlphaOf(const GameObject* object);
  static bool AllowsInteraction(const GameObject* object);
  static bool AllowsRaycasts(const GameObject* object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace kl
