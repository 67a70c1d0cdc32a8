/*
 * Builds two screens with a progress bar, both drawn by Bar but driven differently. The splash
 * wraps the fill in a Slider for LevelLoader, while the game-play loading screen gives the fill
 * image and the name of the next scene to Loading.
 */
#include "content/SplashScene.h"

#include <string>

#include "content/GamePlayScene.h"
#include "content/Ui.h"
#include "game/frontend/flow/LevelLoader.h"
#include "game/frontend/flow/Loading.h"
#include "game/frontend/flow/Splash.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace kl::content {
namespace {

// A bar of `size` whose "Fill" child is the part drawn in front.
Image* Bar(GameObject* parent, const std::string& name, Place place, GameObject*& fillObject) {
  // The image is returned and its object handed out through fillObject, because one caller needs
  // the image and the other the fill's rect.
  GameObject* bar = Panel(parent, name, place);
  bar->AddComponent<Image>()->setColor({0.15f, 0.15f, 0.2f, 1});
  fillObject = Panel(bar, "Fill");
  fillObject->GetComponent<RectTransform>()->Stretch();
  auto* fill = fillObject->AddComponent<Image>();
  fill->setColor({0.95f, 0.7f, 0.1f, 1});
  return fill;
}

}  // namespace

void BuildSplash() {
  GameObject* canvas = Canvas("Canvas");
  Label(canvas, "Title", "Kerbline", {{0.5f, 0.35f}, {700, 120}, {}});

  GameObject* loading = Panel(canvas, "Loading");
  Label(loading, "Text", "Loading...", {{0.5f, 0.7f}, {400, 60}, {}});
  GameObject* fill = nullptr;
  Bar(loading, "Slider", {{0.5f, 0.8f}, {600, 24}, {}}, fill);
  auto* slider = loading->Find("Slider")->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->setValue(0);
  // Hidden as a group; LevelLoader keeps pointers to both the group and its slider.
  loading->SetActive(false);

  // This object stands outside the canvas, so hiding the loading group does not switch off the
  // loader.
  GameObject* splash = GameObject::Create("Splash");
  auto* loader = splash->AddComponent<LevelLoader>();
  loader->loading = loading;
  loader->slider = slider;
  splash->AddComponent<Splash>()->levelLoader = loader;
}

void BuildGamePlayLoading() {
  GameObject* canvas = Canvas("Canvas");
  Label(canvas, "Text", "Loading...", {{0.5f, 0.7f}, {400, 60}, {}});
  GameObject* fillObject = nullptr;
  Image* fill = Bar(canvas, "Progress", {{0.5f, 0.8f}, {600, 24}, {}}, fillObject);
  // Progress is shown by the fill amount, not by resizing: 0.5 would draw 300 of the 600 pixels.
  fill->setFillMethod(Image::FillMethod::Horizontal);
  fill->setFillAmount(0);

  auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
  loading->sceneToLoad = std::string(kGamePlayScene);
  loading->fillImag = fill;
}

}  // namespace kl::content
