#pragma once
// Loads a scene asynchronously behind a progress slider and a loading overlay.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Slider.h"

namespace kl {

class LevelLoader : public Component {
 public:
  // Starts the load and returns at once; the slider follows it frame by frame.
  void LoadLevel(const std::string& SceneName);

  Ref<GameObject> loading;
  Ref<Slider> slider;
  float progressValue = 0;  // the last value shown, 0..1

 private:
  Routine LoadAsynchronously(std::string SceneName);
};

}  // namespace kl
