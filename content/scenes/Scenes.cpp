#include "content/scenes/Scenes.h"

#include <algorithm>
#include <cmath>

#include "content/ads/AdTestScenes.h"
#include "content/gameplay/GamePlayScene.h"
#include "content/menu/MenuScene.h"
#include "content/splash/SplashScene.h"
#include "content/Ui.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "content/LevelData.h"

namespace kl::content {
namespace {

// The splash stays up this long at least, long enough to be seen with its slider
// filling and short enough not to hold the start up; a load that needs longer (the
// engine's own load frames) holds it longer. The hold is counted in frames at the game's
// 60 a second: a headless run takes the same few frames every run, and the window,
// paced at 60 a second (or the display's refresh where it syncs to one), shows the
// splash for about this long, slow frames only making it longer.
constexpr double kSplashSeconds = 0.1;
constexpr double kFramesPerSecond = 60;

int SplashFrames() {
  const int hold = static_cast<int>(std::ceil(kSplashSeconds * kFramesPerSecond));
  return std::max(hold, SceneDefinition{}.loadFrames);
}

}  // namespace

void RegisterResources() {
  for (const DataFile& file : ResourceFiles()) {
    if (file.name == "ProjectSettings.json") Resources::Register("Game Play/Settings/Project Settings", file.text);
    if (file.name == "CrossPromoSettings.json") Resources::Register("CrossPromoSettingsData", file.text);
  }
}

void RegisterScenes(Engine& engine, const std::filesystem::path&) {
  RegisterResources();
  engine.RegisterScene({std::string(kGamePlayScene), BuildGamePlay});
  engine.RegisterScene({std::string(kSplashScene), BuildSplash});
  engine.RegisterScene({std::string(kMenuScene), BuildMenu, SplashFrames()});
  engine.RegisterScene({std::string(kMainMenuScene), BuildMenu});
  engine.RegisterScene({std::string(kGamePlayLoadingScene), BuildGamePlayLoading});
  RegisterAdTestScenes(engine);
}

}  // namespace kl::content
