/*
 * Builds the widget trees of both screens and hands the moving parts to the components that run
 * them. Both share one bar builder but drive its fill differently: the splash gives a Slider the
 * fill's rectangle, while the gameplay screen gives Loading the fill image itself. The builders
 * only create and wire objects; the loading is left to LevelLoader, Splash and Loading.
 */
#include "content/splash/SplashScene.h"

#include <string>

#include "content/gameplay/GamePlayScene.h"
#include "content/LevelThumbnail.h"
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
  GameObject* bar = Panel(parent, name, place);
  bar->AddComponent<Image>(std::string(ui::style::kPill))->setColor(ui::style::kSurfaceHigh);
  fillObject = Panel(bar, "Fill");
  // Stretched over the whole bar, so any partial fill has to come from the caller's Slider or fill
  // amount.
  fillObject->GetComponent<RectTransform>()->Stretch();
  auto* fill = fillObject->AddComponent<Image>(std::string(ui::style::kPill));
  fill->setColor(ui::style::kPrimary);
  return fill;
}

}  // namespace

void BuildSplash() {
  GameObject* canvas = Canvas("Canvas");
  MenuBackdrop(canvas);
  Logo(canvas, {{0.5f, 0.36f}, {720, 190}, {}});

  GameObject* loading = Panel(canvas, "Loading");
  Label(loading, "Text", "Loading...", {{0.5f, 0.7f}, {400, 60}, {}})->setColor(ui::style::kTextDim);
  GameObject* fill = nullptr;
  Bar(loading, "Slider", {{0.5f, 0.8f}, {600, 24}, {}}, fill);
  // Bar returns the fill, not the bar, so the bar is found by name; this must match the name
  // passed to Bar above.
  auto* slider = loading->Find("Slider")->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->setValue(0);
  // The panel starts hidden; the loader below keeps pointers to it and its slider.
  loading->SetActive(false);

  GameObject* splash = GameObject::Create("Splash");
  auto* loader = splash->AddComponent<LevelLoader>();
  loader->loading = loading;
  loader->slider = slider;
  splash->AddComponent<Splash>()->levelLoader = loader;
}

void BuildGamePlayLoading() {
  GameObject* canvas = Canvas("Canvas");
  MenuBackdrop(canvas);
  ShowsStoredLevelThumbnail(canvas, {{0.5f, 0.28f}, {360, 200}, {}});
  Text* name = Label(canvas, "Level Name", "", {{0.5f, 0.5f}, {600, 80}, {}});
  name->setFontSize(ui::style::kTitle);
  ShowsLevelName(name);
  Label(canvas, "Text", "Loading...", {{0.5f, 0.7f}, {400, 60}, {}})->setColor(ui::style::kTextDim);
  GameObject* fillObject = nullptr;
  Image* fill = Bar(canvas, "Progress", {{0.5f, 0.8f}, {600, 24}, {}}, fillObject);
  fill->setFillMethod(Image::FillMethod::Horizontal);
  fill->setFillAmount(0);

  auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
  // This is the level's scene, not this screen's own similar name, which would lead back here.
  loading->sceneToLoad = std::string(kGamePlayScene);
  loading->fillImag = fill;
}

}  // namespace kl::content
