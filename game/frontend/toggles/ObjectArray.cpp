/*
 * Does the null and range checks for the toggle behaviours, so their click handlers can pass
 * designer arrays with gaps.
 */
#include "game/frontend/toggles/ObjectArray.h"

#include "platform/engine/Log.h"
#include "platform/ui/Image.h"

namespace kl {

void SetAllActive(const ObjectArray& objects, bool active) {
  for (const Ref<GameObject>& object : objects)
    if (GameObject* o = object.get()) o->SetActive(active);
}

// With a count of 3, index 0 gives 1 and 2 gives 0. An empty list also gives 0, so callers must
// check before indexing.
int NextIndex(int index, int count) { return index + 1 < count ? index + 1 : 0; }

void ShowPicture(const Component& owner, const PictureArray& pictures, int index) {
  if (index < 0 || index >= static_cast<int>(pictures.size())) {
    LogWarning(owner.TypeName() + " has no picture " + std::to_string(index));
    return;
  }
  Image* image = owner.GetComponent<Image>();
  if (!image) {
    LogWarning(owner.TypeName() + " has no image to show a picture on");
    return;
  }
  image->setSprite(pictures[static_cast<size_t>(index)]);
}

}  // namespace kl
