/*
 * Registers the game's scenes with the engine, each as a name paired with the function that builds
 * it, once the settings resource is in place.
 */
#include "content/Scenes.h"

#include "content/AdTestScenes.h"
#include "content/GamePlayScene.h"
#include "content/MenuScene.h"
#include "content/SplashScene.h"
#include "content/Ui.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "content/LevelData.h"

namespace kl::content {
void RegisterResources() {
  // If no file has this name, nothing is registered and no error is raised here.
  for (const DataFile& file : ResourceFiles())
    if (file.name == "ProjectSettings.json") Resources::Register("Game Play/Settings/Project Settings", file.text);
}

void RegisterScenes(Engine& engine, const std::filesystem::path&) {
  RegisterResources();
  engine.RegisterScene({std::string(kGamePlayScene), BuildGamePlay});
  engine.RegisterScene({std::string(kSplashScene), BuildSplash});
  // Long enough for the splash's slider to be seen filling.
  engine.RegisterScene({std::string(kMenuScene), BuildMenu, 30});
  // The same menu builder serves a second scene name, without the extra value.
  engine.RegisterScene({std::string(kMainMenuScene), BuildMenu});
  engine.RegisterScene({std::string(kGamePlayLoadingScene), BuildGamePlayLoading});
  RegisterAdTestScenes(engine);
}

}  // namespace kl::content
