#pragma once
// Each time its object comes on, shows the picture of the stored level ("Level") and
// hides the others: loading covers picture the level being loaded. A level's picture
// is made by `make` the first time that level is shown and kept; levels outside
// 1..count show none.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class StoredLevelPicture : public Component {
 public:
  int count = 0;                                  // levels there are pictures of
  std::function<GameObject*(int level)> make;     // a new picture under this object

  void OnEnable() override;

 private:
  std::vector<Ref<GameObject>> made_;
};

}  // namespace kl
