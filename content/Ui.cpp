/*
 * Makes the interface objects that scenes are assembled from, already placed and coloured from
 * ui::style. The basic builders create an object, pin its rect through Placed and add the visible
 * component; larger ones, such as IconButton, Logo and MenuBackdrop, are composed from them.
 * Others, such as Primary, WithIcon and MakeModal, change an object that was built earlier. Plain
 * pointers are returned so that callers can go on wiring.
 */
#include "content/Ui.h"

#include <algorithm>

#include "game/frontend/widgets/BackKey.h"
#include "game/frontend/widgets/LevelNameLabel.h"
#include "game/frontend/widgets/PanelFade.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {
namespace {

namespace style = ui::style;

// Adds the rect as well as pinning it, so it is meant for a freshly created object.
RectTransform* Placed(GameObject* o, const Place& place) {
  auto* rect = o->AddComponent<RectTransform>();
  rect->Pin(place.anchor, place.size, place.offset);
  return rect;
}

}  // namespace

GameObject* Canvas(const std::string& name, int sortOrder, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  // The kl:: is needed because plain Canvas names this function here.
  auto* canvas = o->AddComponent<kl::Canvas>();
  canvas->sortOrder = sortOrder;
  o->AddComponent<RectTransform>()->Stretch();
  return o;
}

GameObject* Panel(GameObject* parent, const std::string& name, Place place) {
  GameObject* o = GameObject::Create(name, parent);
  Placed(o, place);
  return o;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Place place) {
  GameObject* o = GameObject::Create(name, parent);
  Placed(o, place);
  auto* label = o->AddComponent<Text>(text);
  label->setColor(style::kText);
  label->setFontSize(style::kBody);
  return label;
}

// One click sound per canvas, made with its first button.
SoundSource* ClickSound(GameObject* parent) {
  // Climbs to the topmost ancestor, so buttons at any depth share one sound. For a canvas that
  // itself has a parent, that is the object above it, not the canvas. The parent must not be null.
  GameObject* root = parent;
  while (root->parent()) root = root->parent();
  if (GameObject* found = root->Find("Click Sound"))
    if (auto* sound = found->GetComponent<SoundSource>()) return sound;
  auto* sound = GameObject::Create("Click Sound", root)->AddComponent<SoundSource>();
  sound->setClip(SharedSound(GeneratedSound::Click));
  sound->volume = 0.6f;
  return sound;
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                   std::function<void()> onClick, Place place) {
  GameObject* o = GameObject::Create(name, parent);
  Placed(o, place);
  auto* face = o->AddComponent<Image>(std::string(style::kButton));
  face->setColor(style::kSecondary);
  auto* button = o->AddComponent<Button>();
  // The click first, so a button that leaves the scene is still heard.
  Ref<SoundSource> click = ClickSound(parent);
  // The handler keeps a Ref and checks it at each press, so a missing sound only means a silent
  // click.
  button->onClick.AddListener([click] {
    if (SoundSource* s = click.get()) s->Play();
  });
  // An empty handler is skipped, which lets a caller pass {} and add listeners to the returned
  // button later.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  Label(o, "Label", label, {{0.5f, 0.5f}, place.size, {}});
  return button;
}

Button* IconButton(GameObject* parent, const std::string& name, std::string_view icon, std::function<void()> onClick,
                   Place place) {
  Button* button = MakeButton(parent, name, "", std::move(onClick), place);
  // Half the shorter side: a 140x56 button gets a glyph of 28 pixels.
  const float side = std::min(place.size.x, place.size.y) * 0.5f;
  Icon(button->gameObject(), "Icon", icon, {{0.5f, 0.5f}, {side, side}, {}});
  return button;
}

Button* Primary(Button* button) {
  // A button without an Image is returned unchanged.
  if (auto* face = button->GetComponent<Image>()) face->setColor(style::kPrimary);
  return button;
}

Button* WithIcon(Button* button, std::string_view icon) {
  GameObject* o = button->gameObject();
  auto* rect = o->GetComponent<RectTransform>();
  // Without a rect, the default size of Place is assumed.
  const Vec2 size = rect ? rect->sizeDelta : Vec2{200, 60};
  const float side = size.y * 0.55f;
  // The glyph is anchored to the left edge. On a 240x64 button its side is 35.2 and its margin
  // 12.8, so its centre lies 30.4 pixels in.
  Icon(o, "Icon", icon, {{0, 0.5f}, {side, side}, {size.y * 0.2f + side * 0.5f, 0}});
  if (GameObject* label = o->Find("Label"))
    if (auto* lr = label->GetComponent<RectTransform>()) {
      // Continuing that example, the label shrinks to 240 - 35.2 - 12.8 = 192 pixels and moves
      // right by 24, so it covers 48 to 240, starting where the glyph ends.
      lr->sizeDelta = {size.x - side - size.y * 0.2f, size.y};
      lr->anchoredPosition = {(side + size.y * 0.2f) * 0.5f, 0};
    }
  return button;
}

Image* Icon(GameObject* parent, const std::string& name, std::string_view icon, Place place, Color color) {
  GameObject* o = Panel(parent, name, place);
  auto* image = o->AddComponent<Image>(std::string(style::kIconPrefix) + std::string(icon));
  image->setColor(color);
  image->setRaycastTarget(false);  // a glyph on a button must not take its presses
  return image;
}

void PicturesOnly(GameObject* root) {
  for (Image* image : root->GetComponents<Image>()) image->setRaycastTarget(false);
  // Recurses through the children present now; images added afterwards keep their own setting, so
  // call this once the subtree is complete.
  for (size_t i = 0; i < root->childCount(); ++i) PicturesOnly(root->GetChild(i));
}

Image* Card(GameObject* panel, Color color) {
  auto* image = panel->AddComponent<Image>(std::string(style::kPanel));
  image->setColor(color);
  return image;
}

void MakeModal(GameObject* panel, std::function<void()> onBack) {
  auto* modal = panel->AddComponent<Modal>();
  modal->scrim = style::kScrim;
  modal->onBack = std::move(onBack);
}

void FadesIn(GameObject* screen) { screen->AddComponent<PanelFade>()->grow = false; }

void OnBackKey(GameObject* screen, std::function<void()> onBack) {
  screen->AddComponent<BackKey>()->onBack = std::move(onBack);
}

// The component sits on the label's own object, so it is switched on and off together with the
// text.
void ShowsLevelName(Text* label) { label->gameObject()->AddComponent<LevelNameLabel>()->label = label; }

GameObject* MenuBackdrop(GameObject* canvas) {
  GameObject* back = Panel(canvas, "Backdrop");
  // Replaces the fixed 1280x720 that Panel pinned, so the ground follows the size of its canvas.
  back->GetComponent<RectTransform>()->Stretch();
  back->AddComponent<Image>()->setColor(style::kInk);
  struct Glow {
    Vec2 anchor;
    float size;
    Color color;
  };
  const Glow glows[] = {{{0.12f, 0.18f}, 520, style::kSecondary.WithAlpha(0.16f)},
                        {{0.9f, 0.3f}, 640, style::kPrimary.WithAlpha(0.08f)},
                        {{0.6f, 0.95f}, 760, style::kSecondary.WithAlpha(0.12f)}};
  int n = 0;
  for (const Glow& g : glows)
    Panel(back, "Glow " + std::to_string(++n), {g.anchor, {g.size, g.size}, {}})
        ->AddComponent<Image>(std::string(style::kCircle))
        ->setColor(g.color);
  // A road across the bottom, its dashes passing under the panels.
  GameObject* road = Panel(back, "Road", {{0.5f, 1}, {4000, 90}, {0, -45}});
  // The offset of -45 is half the road's height, which rests its lower edge on the bottom of the
  // screen.
  road->AddComponent<Image>()->setColor({0.1f, 0.12f, 0.17f, 1});
  // Dashes are measured from the road's left end, which lies at x -1360 on a 1280-pixel screen.
  // Offsets 1400 to 2700 therefore put their centres at 40 to 1340.
  for (int i = 0; i < 14; ++i)
    Panel(road, "Dash " + std::to_string(i + 1), {{0, 0.5f}, {60, 6}, {1400 + 100.0f * static_cast<float>(i), 0}})
        ->AddComponent<Image>()
        ->setColor(style::kWarn.WithAlpha(0.55f));
  return back;
}

GameObject* Logo(GameObject* parent, Place place) {
  GameObject* logo = Panel(parent, "Logo", place);
  GameObject* road = Panel(logo, "Road", {{0.5f, 0.82f}, {place.size.x * 0.9f, 22}, {}});
  road->AddComponent<Image>(std::string(style::kPill))->setColor(style::kSurfaceHigh);
  // Centres run from -240 to 240 in fixed pixels, so the dashes need a road at least 516 wide, or
  // a place of about 574.
  for (int i = 0; i < 7; ++i)
    Panel(road, "Dash " + std::to_string(i + 1), {{0.5f, 0.5f}, {36, 4}, {-240.0f + 80.0f * static_cast<float>(i), 0}})
        ->AddComponent<Image>()
        ->setColor(style::kWarn);
  // y grows downward, so -34 lifts the car above the road's centre line.
  Icon(logo, "Car", "car", {{0.5f, 0.82f}, {96, 96}, {place.size.x * 0.28f, -34}}, style::kPrimary);
  Text* name = Label(logo, "Title", "Kerbline", {{0.5f, 0.36f}, {place.size.x, 110}, {}});
  name->setFontSize(88);
  // Shares the title's anchor, 62 pixels lower, so the two lines stay together whatever the height
  // of the place.
  Text* tag = Label(logo, "Tagline", "drive  \u00b7  park  \u00b7  rescue", {{0.5f, 0.36f}, {place.size.x, 30}, {0, 62}});
  tag->setFontSize(style::kCaption);
  tag->setColor(style::kTextDim);
  return logo;
}

}  // namespace kl::content
