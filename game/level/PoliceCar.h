#pragma once
// A police vehicle's siren lights and sound, switched by the level's siren buttons.
#include "platform/audio/SoundSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class PoliceCar : public Component {
 public:
  void SirenOn();
  void SirenOff();

  Ref<GameObject> siren;
  Ref<SoundSource> sirenSound;

 private:
  bool isSirenOn = false;
};

}  // namespace kl
