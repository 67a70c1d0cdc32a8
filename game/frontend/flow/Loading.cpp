#include "game/frontend/flow/Loading.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tween.h"

namespace kl {
namespace {
// The engine reports 0.9 once only the activation remains; its float may come out a
// rounding step short, and waiting for more would never end.
constexpr float kLoaded = 0.9f - 1e-4f;
}  // namespace

Loading::Loading() { Expose<Loading>({{"_Loading", &Loading::_Loading}}); }

void Loading::Start() {
  // A paused level may have left time stopped, and the fill tweens run on game time.
  Time::setTimeScale(1);
  async = SceneManager::LoadSceneAsync(sceneToLoad);
  if (!async) return;  // the engine has logged the unknown name
  async->allowSceneActivation = false;
  _Loading();
}

void Loading::_Loading() {
  if (!async) return;
  std::shared_ptr<AsyncOperation> operation = async;
  Image* image = fillImag.get();
  if (!image) {
    // Nothing to fill: showing the next scene beats waiting forever.
    LogWarning("Loading has no fill image; the scene is shown at once");
    operation->allowSceneActivation = true;
    return;
  }
  if (operation->progress >= kLoaded) {
    Tween::FillAmount(image, 1, 1, [operation] { operation->allowSceneActivation = true; });
    return;
  }
  Ref<Loading> self(this);
  Tween::FillAmount(image, operation->progress, 1, [self] {
    if (Loading* loading = self.get()) loading->Invoke("_Loading", 0.5f);
  });
}

}  // namespace kl
