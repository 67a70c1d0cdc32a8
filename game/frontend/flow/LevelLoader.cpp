#include "game/frontend/flow/LevelLoader.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kl {

void LevelLoader::LoadLevel(const std::string& SceneName) { StartCoroutine(LoadAsynchronously(SceneName)); }

Routine LevelLoader::LoadAsynchronously(std::string SceneName) {
  std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(SceneName);
  if (!operation) co_return;  // the engine has logged the unknown name
  // Held back until the slider has been drawn full for a frame; left to itself the
  // engine would switch in the very frame the load reaches 0.9.
  operation->allowSceneActivation = false;
  if (GameObject* overlay = loading.get()) overlay->SetActive(true);
  while (!operation->isDone) {
    progressValue = std::clamp(operation->progress / 0.9f, 0.0f, 1.0f);
    // The engine's 0.9 may come out a rounding step short of it.
    if (progressValue > 0.9999f) progressValue = 1;
    if (Slider* s = slider.get()) s->setValue(progressValue);
    if (progressValue >= 1.0f) operation->allowSceneActivation = true;
    co_await NextFrame{};
  }
}

}  // namespace kl
