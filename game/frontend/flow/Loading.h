#pragma once
// A loading screen: loads sceneToLoad asynchronously and fills an image up to the
// progress in one-second steps; the next scene is shown only once the image is full.
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace kl {

class AsyncOperation;

class Loading : public Component {
 public:
  Loading();

  void Start() override;
  // Target of the delayed call "_Loading"; keeps that name.
  void _Loading();

  std::string sceneToLoad = "GamePlay";
  Ref<Image> fillImag;

 private:
  std::shared_ptr<AsyncOperation> async;
};

}  // namespace kl
