#pragma once
// Helpers the toggle behaviours share: designer arrays of objects and pictures.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Image;

using ObjectArray = std::vector<Ref<GameObject>>;
using PictureArray = std::vector<std::string>;  // sprite names

// Activates or deactivates every object still there.
void SetAllActive(const ObjectArray& objects, bool active);
// The next index with wrap-around: index + 1 when it is below count, else 0.
int NextIndex(int index, int count);
// Shows pictures[index] on the component's own image; a bad index or a missing image
// is logged and nothing changes.
void ShowPicture(const Component& owner, const PictureArray& pictures, int index);

}  // namespace kl
