#pragma once
// The picture of the vehicle the level was driven in (the manager's number of it, from
// 1), set when the panel opens; hidden when the number names none of `pictures`.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace kl {

class GameManager;

class DrivenVehiclePicture : public Component {
 public:
  Ref<Image> picture;
  Ref<GameManager> manager;
  std::vector<std::string> pictures;  // a sprite per vehicle of the line-up, in order

  void OnEnable() override;
};

}  // namespace kl
