#pragma once
// The camera page of the settings: for each vehicle its chase view (near, far, high)
// and its field of view, each face a button that steps to the next choice.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class CameraPage : public Component {
 public:
  struct Row {
    int vehicle;
    Ref<Text> view, fov;
  };

  void OnEnable() override { Refresh(); }
  void NextView(int vehicle);
  void NextFov(int vehicle);
  void Refresh();

  std::vector<Row> rows;
};

}  // namespace kl
