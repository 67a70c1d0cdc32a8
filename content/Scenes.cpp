#include "content/Scenes.h"

#include "content/GamePlayScene.h"
#include "content/Ui.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "content/LevelData.h"

namespace kl::content {
namespace {

// The menu scene until the garage and level selection are built: a title and a way
// back into the level.
void BuildSelection() {
  GameObject* canvas = Canvas("Canvas");
  GameObject* menu = Panel(canvas, "Main Menu");
  Label(menu, "Title", "Kerbline", {{0.5f, 0.25f}, {600, 100}, {}});
  MakeButton(menu, "Play", "Play", [] { SceneManager::LoadScene(kGamePlayScene); },
             {{0.5f, 0.6f}, {260, 70}, {}});
}

}  // namespace

void RegisterResources() {
  for (const DataFile& file : ResourceFiles())
    if (file.name == "ProjectSettings.json") Resources::Register("Game Play/Settings/Project Settings", file.text);
}

void RegisterScenes(Engine& engine, const std::filesystem::path&) {
  RegisterResources();
  engine.RegisterScene({std::string(kGamePlayScene), BuildGamePlay});
  engine.RegisterScene({"Selection", BuildSelection});
}

}  // namespace kl::content
