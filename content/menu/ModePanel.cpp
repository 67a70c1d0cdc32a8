/*
 * Builds the world picker as a card on the canvas and wires it to the ModeSelection placed there.
 * Each mode name gets a frame, a small drawing made of coloured rectangles, and a button. A first
 * pass creates the three sets. A second adds the press handlers, because each handler needs the
 * full list of buttons. A press passes the name to the selection and then swaps the button images,
 * while the ModeFrame components are given the frames to manage.
 */
#include "content/menu/ModePanel.h"

#include <string>
#include <vector>

#include "content/Ui.h"
#include "game/frontend/Dialogue.h"
#include "game/frontend/widgets/PanelFade.h"
#include "game/frontend/toggles/ChangeImageOnClick.h"
#include "game/progress/environment/ModeFrame.h"
#include "game/progress/environment/ModeSelection.h"
#include "platform/ui/Image.h"

namespace kl::content {
namespace {

namespace style = ui::style;

// x and y are the top left corner, with y growing downwards: the sky starts at 0 and the land at
// 0.55.
struct Rect {
  float x, y, w, h;  // 0..1 of the picture
  Color color;
};

// Each world drawn in a few flat shapes: sky, land, the road and what marks it out.
std::vector<Rect> Picture(const std::string& mode) {
  // The order of a list matters: sky and land come first because the later shapes overlap them.
  if (mode == "Snow")
    return {{0, 0, 1, 0.55f, {0.66f, 0.7f, 0.76f, 1}},   {0, 0.55f, 1, 0.45f, {0.95f, 0.96f, 0.98f, 1}},
            {0.4f, 0.55f, 0.2f, 0.45f, {0.82f, 0.84f, 0.88f, 1}}, {0.12f, 0.3f, 0.1f, 0.27f, {0.85f, 0.9f, 0.88f, 1}},
            {0.75f, 0.34f, 0.08f, 0.22f, {0.85f, 0.9f, 0.88f, 1}}, {0.2f, 0.1f, 0.03f, 0.05f, {1, 1, 1, 1}},
            {0.55f, 0.18f, 0.03f, 0.05f, {1, 1, 1, 1}},      {0.85f, 0.08f, 0.03f, 0.05f, {1, 1, 1, 1}}};
  if (mode == "Night")
    return {{0, 0, 1, 0.55f, {0.03f, 0.04f, 0.12f, 1}},  {0, 0.55f, 1, 0.45f, {0.08f, 0.12f, 0.08f, 1}},
            {0.4f, 0.55f, 0.2f, 0.45f, {0.18f, 0.18f, 0.22f, 1}}, {0.78f, 0.08f, 0.08f, 0.12f, {0.9f, 0.9f, 0.8f, 1}},
            {0.3f, 0.3f, 0.02f, 0.3f, {0.4f, 0.4f, 0.45f, 1}},  {0.29f, 0.28f, 0.06f, 0.04f, {1, 0.85f, 0.4f, 1}},
            {0.68f, 0.3f, 0.02f, 0.3f, {0.4f, 0.4f, 0.45f, 1}}, {0.67f, 0.28f, 0.06f, 0.04f, {1, 0.85f, 0.4f, 1}},
            {0.08f, 0.2f, 0.14f, 0.35f, {0.12f, 0.12f, 0.2f, 1}}, {0.1f, 0.26f, 0.03f, 0.04f, {1, 0.85f, 0.45f, 1}}};
  // "Nature" has no test of its own, so an unknown name also gets this daytime scene.
  return {{0, 0, 1, 0.55f, {0.35f, 0.58f, 0.92f, 1}},   {0, 0.55f, 1, 0.45f, {0.36f, 0.62f, 0.3f, 1}},
          {0.4f, 0.55f, 0.2f, 0.45f, {0.4f, 0.4f, 0.42f, 1}},   {0.8f, 0.08f, 0.1f, 0.16f, {1, 0.88f, 0.3f, 1}},
          {0.12f, 0.28f, 0.12f, 0.22f, {0.2f, 0.5f, 0.2f, 1}},  {0.16f, 0.5f, 0.04f, 0.08f, {0.4f, 0.26f, 0.16f, 1}},
          {0.7f, 0.32f, 0.1f, 0.2f, {0.2f, 0.5f, 0.2f, 1}},     {0.49f, 0.6f, 0.02f, 0.08f, {1, 1, 1, 1}},
          {0.49f, 0.8f, 0.02f, 0.1f, {1, 1, 1, 1}}};
}

}  // namespace

// `canvas` is used unchecked and must not be null. The returned panel is inactive.
GameObject* BuildModePanel(GameObject* mainMenu, GameObject* canvas) {
  auto* selection = canvas->AddComponent<ModeSelection>();
  GameObject* panel = Panel(canvas, "Mode Panel", {{0.5f, 0.5f}, {900, 500}, {}});
  // A dialog like the others: an opaque rounded card over a dimmed menu that takes no presses.
  Card(panel);
  panel->AddComponent<PanelFade>();
  auto* dialogue = panel->AddComponent<Dialogue>();
  MakeModal(panel, [dialogue] { dialogue->HideDialogue(); });
  Label(panel, "Title", "Choose the world", {{0.5f, 0.1f}, {600, 60}, {}})->setFontSize(style::kHeading);

  std::vector<ChangeImageOnClick*> changes;
  // One string serves as label, picture choice, image name and the argument to Mode(), so renaming
  // a mode affects them all. The order also decides which ModeSelection field gets the button.
  const char* modes[] = {"Snow", "Night", "Nature"};
  for (int i = 0; i < 3; ++i) {
    const std::string mode = modes[i];
    // Gives 0.2, 0.5 and 0.8, so on the 900-wide card the centres are 270 apart and the 250-wide
    // frames keep a gap of 20.
    const float x = 0.2f + 0.3f * static_cast<float>(i);
    GameObject* frame = Panel(panel, mode + " Frame", {{x, 0.5f}, {250, 250}, {}});
    frame->AddComponent<Image>(std::string(style::kPanel))->setColor(style::kWarn);
    frame->SetActive(false);
    GameObject* picture = Panel(panel, mode + " Picture", {{x, 0.42f}, {230, 140}, {}});
    for (const Rect& r : Picture(mode)) {
      // Turns a corner into a centre and shares into units of the 230 by 140 picture: the road
      // {0.4, 0.55, 0.2, 0.45} is centred at (0.5, 0.775) and measures 46 by 63.
      GameObject* part = Panel(picture, "Part", {{r.x + r.w / 2, r.y + r.h / 2}, {r.w * 230, r.h * 140}, {}});
      part->AddComponent<Image>()->setColor(r.color);
    }
    Button* button = MakeButton(panel, mode, mode, {}, {{x, 0.66f}, {230, 56}, {}});
    auto* change = button->gameObject()->AddComponent<ChangeImageOnClick>();
    change->Images = {"ui/Mode " + mode, "ui/Mode " + mode + " Selected"};
    changes.push_back(change);
    auto* watch = panel->AddComponent<ModeFrame>();
    watch->button = change;
    watch->frame = frame;
    (i == 0 ? selection->SnowButton : i == 1 ? selection->NightButton : selection->NatureButton) = button->gameObject();
  }
  // Each handler copies `changes`, so adding handlers in the loop above would give the earlier
  // buttons an incomplete list.
  for (size_t i = 0; i < changes.size(); ++i) {
    ChangeImageOnClick* mine = changes[i];
    const std::string mode = modes[i];
    mine->gameObject()->GetComponent<Button>()->onClick.AddListener([selection, mine, changes, mode] {
      selection->Mode(mode);
      // Only the pressed button shows its chosen picture.
      for (ChangeImageOnClick* c : changes) c->setDefaultImage();
      // Must follow the loop, which resets this button as well.
      mine->ChangeImage();
    });
  }
  MakeButton(panel, "Close", "Back", [dialogue] { dialogue->HideDialogue(); }, {{0.5f, 0.88f}, {220, 60}, {}});
  panel->SetActive(false);
  // The opener sits on the main menu because the panel's own children are out of reach while it is
  // inactive.
  MakeButton(mainMenu, "World", "World", [dialogue] { dialogue->ShowDialogue(); }, {{0.75f, 0.84f}, {200, 56}, {}});
  return panel;
}

}  // namespace kl::content
