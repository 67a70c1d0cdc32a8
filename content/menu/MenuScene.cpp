/*
 * Builds the whole main menu scene in code: a small 3D stage with a car and a camera circling it,
 * and over that one canvas with the main menu, its dialogues and the settings pages. BuildMenu
 * runs the helpers in order, and the MenuPanels record carries the canvas, the garage and the
 * economy from one builder to the next. The helpers lay out widgets and hand their labels and
 * toggles to components, which do the work later when a button's callback runs. Those callbacks
 * hold plain pointers to the components, so a component has to live as long as the buttons that
 * call it. The dialogues are left inactive once built and are shown on demand.
 */
#include "content/menu/MenuScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ads/FreeCash.h"
#include "content/garage/GarageUi.h"
#include "content/garage/MenuPanels.h"
#include "content/menu/ModePanel.h"
#include "content/ads/PromoButtons.h"
#include "content/Ui.h"
#include "content/Visuals.h"
#include "game/frontend/Dialogue.h"
#include "game/frontend/dialogues/ExitDialogue.h"
#include "game/frontend/dialogues/RateUsDialogue.h"
#include "game/frontend/widgets/NameFieldLook.h"
#include "game/frontend/widgets/PanelFade.h"
#include "game/frontend/flow/Circling.h"
#include "game/frontend/flow/MainMenu.h"
#include "game/frontend/flow/PlayerName.h"
#include "game/frontend/flow/PutAwayForGarage.h"
#include "game/frontend/settings/CameraPage.h"
#include "game/frontend/settings/CameraSettings.h"
#include "game/frontend/settings/ControlsPage.h"
#include "game/frontend/settings/DisplaySoundPage.h"
#include "game/frontend/settings/SettingDialogue.h"
#include "platform/input/Bindings.h"
#include "game/frontend/toggles/OnOffButton.h"
#include "game/progress/GameEconomy.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/vehicle/SceneCamera.h"

namespace kl::content {
namespace {

namespace style = ui::style;

// One choice of control scheme, with a tick box on the left and its caption beside it. The name is
// both the object's name and the caption. The caption's width follows the place: at 200 wide it
// gets 140, centred 24 right of the middle, so it starts at 54, clear of the box that ends at 47.
Toggle* SchemeToggle(GameObject* parent, const std::string& name, ToggleGroup* group, Place place) {
  GameObject* o = Panel(parent, name, place);
  o->AddComponent<Image>(std::string(style::kButton))->setColor(style::kSurfaceHigh);
  GameObject* box = Panel(o, "Box", {{0, 0.5f}, {30, 30}, {32, 0}});
  box->AddComponent<Image>(std::string(style::kRound))->setColor(style::kInk);
  // The box takes no pointer hits, so a press on it falls through to the toggle's own image.
  box->GetComponent<Image>()->setRaycastTarget(false);
  Image* mark = Icon(o, "Checkmark", "check", {{0, 0.5f}, {26, 26}, {32, 0}}, style::kPrimary);
  Label(o, "Label", name, {{0.5f, 0.5f}, {place.size.x - 60, place.size.y}, {24, 0}});
  auto* toggle = o->AddComponent<Toggle>();
  toggle->graphic = mark;
  // Sharing one group is what makes the schemes exclude each other; a toggle left out of it would
  // switch on its own.
  toggle->setGroup(group);
  return toggle;
}

// The face shows its state: the drawer paints "ui/<Name> On|Off" as a switch.
OnOffButton* Switch(GameObject* parent, const std::string& name, std::function<void()> onClick, Place place) {
  Button* button = MakeButton(parent, name, name, std::move(onClick), place);
  // Moves the caption 10 units left of where MakeButton put it. A button without a Label child, or
  // a label without a rect, is left as it is.
  if (GameObject* label = button->gameObject()->Find("Label"))
    if (auto* rect = label->GetComponent<RectTransform>()) rect->anchoredPosition = {-10, 0};
  auto* onOff = button->gameObject()->AddComponent<OnOffButton>();
  // Both image names are put together from the button's name: "Sound" gives "ui/Sound On" and
  // "ui/Sound Off". Renaming a switch therefore changes its caption and both images at once.
  onOff->OnImage = "ui/" + name + " On";
  onOff->OffImage = "ui/" + name + " Off";
  return onOff;
}

// The name-entry panel: the typed name is stored by OK; Close only closes.
GameObject* BuildNamePanel(GameObject* canvas, PlayerName* playerName) {
  // Unlike the other panel builders here, this one returns its panel still active; BuildMenu wires
  // it up first and then hides it.
  GameObject* panel = Panel(canvas, "Player Name Panel", {{0.5f, 0.5f}, {640, 360}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  auto* dialogue = panel->AddComponent<Dialogue>();
  // Dismissing the panel this way does the same as Close: the typed text is not handed to
  // PlayerName.
  MakeModal(panel, [dialogue] { dialogue->HideDialogue(); });
  Icon(panel, "Icon", "person", {{0.5f, 0.15f}, {40, 40}, {-110, 0}}, style::kPrimary);
  Label(panel, "Title", "Your name", {{0.5f, 0.15f}, {300, 60}, {30, 0}})->setFontSize(style::kHeading);
  GameObject* fieldObject = Panel(panel, "Name Field", {{0.5f, 0.45f}, {480, 64}, {}});
  fieldObject->AddComponent<Image>(std::string(style::kRound))->setColor(style::kInk);
  auto* field = fieldObject->AddComponent<InputField>();
  // The field types into this label, which is switched off so that it does not draw. NameFieldLook
  // gets the field and a second label of the same size and place, and that one is what the player
  // sees. With both enabled the text would be drawn twice.
  field->textComponent = Label(fieldObject, "Text", "", {{0.5f, 0.5f}, {460, 60}, {}});
  field->textComponent->setEnabled(false);
  // The hint further down spells this limit out in words, so the two have to change together.
  field->setCharacterLimit(16);
  auto* look = fieldObject->AddComponent<NameFieldLook>();
  look->field = field;
  look->shown = Label(fieldObject, "Shown", "", {{0.5f, 0.5f}, {460, 60}, {}});
  Label(panel, "Hint", "Tap the field and type; up to 16 letters.", {{0.5f, 0.62f}, {560, 30}, {}})
      ->setFontSize(style::kCaption);
  // EnterName takes no argument, so PlayerName has to know the field before OK can be pressed.
  playerName->nameInputField = field;
  Primary(MakeButton(panel, "OK", "OK", [playerName] { playerName->EnterName(); }, {{0.35f, 0.83f}, {180, 60}, {}}));
  MakeButton(panel, "Close", "Close", [dialogue] { dialogue->HideDialogue(); }, {{0.65f, 0.83f}, {180, 60}, {}});
  return panel;
}

// The caption of a button, found as its child named "Label", or null if there is none or it has no
// Text. Callers below use the result without a check, which relies on MakeButton giving its
// caption that name, even when the caption starts empty.
Text* FaceLabel(Button* button) {
  GameObject* label = button->gameObject()->Find("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

// The controls page: a row per action (its keys, its pad button), the shared keys under
// them, then the steering and pedal options.
GameObject* BuildControlsPanel(GameObject* canvas) {
  GameObject* panel = Panel(canvas, "Controls Panel", {{0.5f, 0.5f}, {1200, 690}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  auto* dialogue = panel->AddComponent<Dialogue>();
  auto* page = panel->AddComponent<ControlsPage>();
  // While a row is listening for a new key or pad button, the panel refuses to close, here and
  // from Done alike. Otherwise a press meant for the binding could hide the page halfway through.
  MakeModal(panel, [dialogue, page] {
    if (!page->listening()) dialogue->HideDialogue();
  });
  Icon(panel, "Icon", "wheel", {{0.5f, 0.07f}, {40, 40}, {-100, 0}}, style::kPrimary);
  Label(panel, "Title", "Controls", {{0.5f, 0.07f}, {300, 60}, {30, 0}})->setFontSize(style::kHeading);
  const auto actions = Bindings::Actions();
  // Rounded up, so with an odd count the left column gets the extra row: nine actions give five on
  // the left and four on the right. With no actions this is 0, but then the loop never runs and
  // the remainder below is never taken.
  const size_t perColumn = (actions.size() + 1) / 2;
  for (size_t i = 0; i < actions.size(); ++i) {
    const ActionInfo& a = actions[i];
    const float column = i < perColumn ? 0.25f : 0.75f;
    // Rows are 0.075 of the panel apart, counted afresh in each column. Seven fit above the
    // conflict line at 0.71: the seventh is centred at 0.62, while an eighth at 0.695 would run
    // into it. More than fourteen actions need a new layout.
    const float y = 0.17f + 0.075f * static_cast<float>(i % perColumn);
    GameObject* row = Panel(panel, std::string("Row ") + a.name, {{column, y}, {570, 46}, {}});
    row->AddComponent<Image>(std::string(style::kRound))->setColor(style::kSurfaceHigh);
    Text* label = Label(row, "Action", a.label, {{0, 0.5f}, {200, 44}, {110, 0}});
    label->setFontSize(style::kCaption);
    label->setAlignment(TextAnchor::MiddleLeft);
    // The callbacks outlive this function and its list of actions, so each keeps its own copy of
    // the name.
    const std::string action = a.name;
    // The flag passed to Listen tells the two columns apart: false for the keyboard, true for the
    // pad.
    Button* key = MakeButton(row, "Key", "", [page, action] { page->Listen(action, false); },
                             {{0, 0.5f}, {180, 40}, {320, 0}});
    Button* pad = MakeButton(row, "Pad", "", [page, action] { page->Listen(action, true); },
                             {{0, 0.5f}, {150, 40}, {490, 0}});
    FaceLabel(key)->setFontSize(style::kCaption);
    FaceLabel(pad)->setFontSize(style::kCaption);
    // Both faces are made without text. The page gets the labels together with the action they
    // belong to, so it can write the current bindings into them.
    page->rows.push_back({action, FaceLabel(key), FaceLabel(pad)});
  }
  page->conflicts = Label(panel, "Conflicts", "", {{0.5f, 0.71f}, {1120, 30}, {}});
  page->conflicts->setFontSize(style::kCaption);
  page->conflicts->setColor(style::kWarn);
  // Each of these buttons shows its own setting: the face starts empty and its label goes to the
  // page below.
  Button* steer = MakeButton(panel, "Steering", "", [page] { page->CycleSensitivity(); }, {{0.2f, 0.8f}, {280, 52}, {}});
  Button* dead = MakeButton(panel, "Dead Zone", "", [page] { page->CycleDeadZone(); }, {{0.5f, 0.8f}, {280, 52}, {}});
  Button* pedals = MakeButton(panel, "Pedals", "", [page] { page->TogglePedals(); }, {{0.8f, 0.8f}, {280, 52}, {}});
  page->sensitivity = FaceLabel(steer);
  page->deadZone = FaceLabel(dead);
  page->pedals = FaceLabel(pedals);
  page->hint = Label(panel, "Hint", "", {{0.5f, 0.87f}, {800, 28}, {}});
  page->hint->setFontSize(style::kCaption);
  page->hint->setColor(style::kTextDim);
  // Unlike Done, this does not check whether a row is listening.
  MakeButton(panel, "Reset", "Reset to defaults", [page] { page->ResetToDefaults(); }, {{0.33f, 0.94f}, {300, 56}, {}});
  Primary(MakeButton(panel, "Close", "Done", [dialogue, page] {
    if (!page->listening()) dialogue->HideDialogue();
  }, {{0.67f, 0.94f}, {220, 56}, {}}));
  // Hidden once its tree is complete; the "Keys & pad" button on the settings panel brings it up.
  panel->SetActive(false);
  return panel;
}

// The camera page: each vehicle's chase view and field of view.
GameObject* BuildCameraPanel(GameObject* canvas) {
  GameObject* panel = Panel(canvas, "Camera Panel", {{0.5f, 0.5f}, {860, 660}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  auto* dialogue = panel->AddComponent<Dialogue>();
  auto* page = panel->AddComponent<CameraPage>();
  MakeModal(panel, [dialogue] { dialogue->HideDialogue(); });
  Icon(panel, "Icon", "camera", {{0.5f, 0.08f}, {40, 40}, {-100, 0}}, style::kPrimary);
  Label(panel, "Title", "Camera", {{0.5f, 0.08f}, {300, 60}, {30, 0}})->setFontSize(style::kHeading);
  // Vehicles are numbered from 1, both for the page and in the captions, so only the row's
  // position takes off one. Rows go from 0.19 down in steps of 0.09; eight fit, the last at 0.82,
  // before the Done button is reached.
  for (int n = 1; n <= CameraSettings::kVehicles; ++n) {
    const float y = 0.19f + 0.09f * static_cast<float>(n - 1);
    GameObject* row = Panel(panel, "Row " + std::to_string(n), {{0.5f, y}, {780, 50}, {}});
    row->AddComponent<Image>(std::string(style::kRound))->setColor(style::kSurfaceHigh);
    Text* label = Label(row, "Vehicle", "Vehicle " + std::to_string(n), {{0, 0.5f}, {200, 46}, {110, 0}});
    label->setFontSize(style::kCaption);
    label->setAlignment(TextAnchor::MiddleLeft);
    // The number is captured by value, so each row's buttons keep their own vehicle after the loop
    // has moved on.
    Button* view = MakeButton(row, "View", "", [page, n] { page->NextView(n); }, {{0, 0.5f}, {180, 42}, {330, 0}});
    Button* fov = MakeButton(row, "Fov", "", [page, n] { page->NextFov(n); }, {{0, 0.5f}, {300, 42}, {600, 0}});
    FaceLabel(view)->setFontSize(style::kCaption);
    FaceLabel(fov)->setFontSize(style::kCaption);
    page->rows.push_back({n, FaceLabel(view), FaceLabel(fov)});
  }
  Primary(MakeButton(panel, "Close", "Done", [dialogue] { dialogue->HideDialogue(); }, {{0.5f, 0.92f}, {220, 56}, {}}));
  panel->SetActive(false);
  return panel;
}

// One stepped setting: its name, a minus, the figure and a plus.
Text* StepRow(GameObject* panel, const std::string& rowName, const std::string& name, float y,
              std::function<void(int)> step) {
  // Returns the empty figure between the arrows; the caller stores it on its page, which has to
  // fill it in.
  GameObject* row = Panel(panel, rowName, {{0.5f, y}, {620, 60}, {}});
  row->AddComponent<Image>(std::string(style::kRound))->setColor(style::kSurfaceHigh);
  Text* label = Label(row, "Name", name, {{0, 0.5f}, {240, 56}, {140, 0}});
  label->setAlignment(TextAnchor::MiddleLeft);
  // The callback gets a direction only, -1 or +1. How much one step changes and where the range
  // ends are not decided here. Each arrow holds its own copy of the callback.
  IconButton(row, "Down", "arrow-left", [step] { step(-1); }, {{0, 0.5f}, {52, 48}, {330, 0}});
  Text* value = Label(row, "Value", "", {{0, 0.5f}, {120, 56}, {440, 0}});
  IconButton(row, "Up", "arrow-right", [step] { step(1); }, {{0, 0.5f}, {52, 48}, {550, 0}});
  return value;
}

// The short name is the caption, and with " Volume" added it names the row: "Engine" makes the row
// "Engine Volume".
Text* VolumeRow(GameObject* panel, const std::string& name, float y, std::function<void(int)> step) {
  return StepRow(panel, name + " Volume", name, y, std::move(step));
}

// The display and sound page: fullscreen, text size, reduce motion, the render scale and
// the two volumes.
GameObject* BuildDisplaySoundPanel(GameObject* canvas) {
  GameObject* panel = Panel(canvas, "Display Panel", {{0.5f, 0.5f}, {760, 600}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  auto* dialogue = panel->AddComponent<Dialogue>();
  auto* page = panel->AddComponent<DisplaySoundPage>();
  MakeModal(panel, [dialogue] { dialogue->HideDialogue(); });
  Icon(panel, "Icon", "sound-on", {{0.5f, 0.09f}, {40, 40}, {-160, 0}}, style::kPrimary);
  Label(panel, "Title", "Display & sound", {{0.5f, 0.09f}, {400, 60}, {30, 0}})->setFontSize(style::kHeading);
  page->fullscreen =
      FaceLabel(MakeButton(panel, "Fullscreen", "", [page] { page->ToggleFullscreen(); }, {{0.2f, 0.25f}, {220, 60}, {}}));
  page->textSize =
      FaceLabel(MakeButton(panel, "Text Size", "", [page] { page->NextTextSize(); }, {{0.5f, 0.25f}, {220, 60}, {}}));
  page->reduceMotion = FaceLabel(
      MakeButton(panel, "Reduce Motion", "", [page] { page->ToggleReduceMotion(); }, {{0.8f, 0.25f}, {220, 60}, {}}));
  // The labels are read back from the page, so this has to follow all three assignments above.
  for (Text* face : {page->fullscreen.get(), page->textSize.get(), page->reduceMotion.get()})
    face->setFontSize(style::kCaption);
  Label(panel, "Fullscreen Hint", "F11 switches fullscreen too. Less motion: no shake, no red flash.",
        {{0.5f, 0.33f}, {700, 28}, {}})->setFontSize(style::kCaption);
  // Weak machines draw the world in fewer pixels; the interface keeps the window's.
  page->renderScale =
      StepRow(panel, "Render Scale", "Render scale", 0.45f, [page](int s) { page->StepRenderScale(s); });
  // Both volumes go through the same StepVolume; the group fixed in each callback picks which one,
  // and s is the -1 or +1 from the arrows.
  page->effects = VolumeRow(panel, "Effects", 0.58f, [page](int s) { page->StepVolume(AudioDevice::Group::Effects, s); });
  page->engine = VolumeRow(panel, "Engine", 0.71f, [page](int s) { page->StepVolume(AudioDevice::Group::Engine, s); });
  Primary(MakeButton(panel, "Close", "Done", [dialogue] { dialogue->HideDialogue(); }, {{0.5f, 0.87f}, {220, 60}, {}}));
  panel->SetActive(false);
  return panel;
}

// The settings panel: the scheme is stored when it closes; sound and quality switch
// at once.
GameObject* BuildSettingsPanel(GameObject* canvas, SettingDialogue* settings) {
  GameObject* panel = Panel(canvas, "Settings Panel", {{0.5f, 0.5f}, {760, 520}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  // SettingDialogue sits on the canvas, not on this panel, so it has to be given the panel's
  // Dialogue before it can show or hide it.
  settings->dialogue = panel->AddComponent<Dialogue>();
  // Closing goes through SettingDialogue and not straight to the Dialogue as on the pages, because
  // the scheme is stored on that path. Any further way to close this panel has to call the same
  // method, or the choice is lost.
  MakeModal(panel, [settings] { settings->HIdeDialogue(); });
  Icon(panel, "Icon", "gear", {{0.5f, 0.1f}, {40, 40}, {-100, 0}}, style::kPrimary);
  Label(panel, "Title", "Settings", {{0.5f, 0.1f}, {300, 60}, {30, 0}})->setFontSize(style::kHeading);
  Label(panel, "Controls Caption", "Controls", {{0.5f, 0.22f}, {300, 30}, {}})->setFontSize(style::kCaption);
  auto* group = panel->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;  // nothing is chosen before the first run's pick
  settings->Tilt = SchemeToggle(panel, "Tilt", group, {{0.2f, 0.34f}, {200, 60}, {}});
  settings->Buttons = SchemeToggle(panel, "Buttons", group, {{0.5f, 0.34f}, {200, 60}, {}});
  settings->Steering = SchemeToggle(panel, "Steering", group, {{0.8f, 0.34f}, {200, 60}, {}});
  settings->soundButton = Switch(panel, "Sound", [settings] { settings->SoundOnOff(); }, {{0.3f, 0.58f}, {260, 64}, {}});
  settings->qualityButton =
      Switch(panel, "Quality", [settings] { settings->QualityOnOff(); }, {{0.7f, 0.58f}, {260, 64}, {}});
  // The pages beside the panel's own switches open over it.
  GameObject* controls = BuildControlsPanel(canvas);
  // The page is built first because the callback captures it; its Dialogue is looked up at each
  // press. The page hangs on the canvas, not on this panel, and the settings panel is not hidden
  // when it opens, so closing the page leads back here.
  WithIcon(MakeButton(panel, "Controls", "Keys & pad", [controls] {
    controls->GetComponent<Dialogue>()->ShowDialogue();
  }, {{0.2f, 0.715f}, {210, 44}, {}}), "wheel");
  GameObject* camera = BuildCameraPanel(canvas);
  WithIcon(MakeButton(panel, "Camera", "Camera", [camera] {
    camera->GetComponent<Dialogue>()->ShowDialogue();
  }, {{0.5f, 0.715f}, {210, 44}, {}}), "camera");
  GameObject* display = BuildDisplaySoundPanel(canvas);
  WithIcon(MakeButton(panel, "Display", "Display", [display] {
    display->GetComponent<Dialogue>()->ShowDialogue();
  }, {{0.8f, 0.715f}, {210, 44}, {}}), "sound-on");
  Primary(MakeButton(panel, "Close", "Done", [settings] { settings->HIdeDialogue(); }, {{0.5f, 0.85f}, {220, 64}, {}}));
  panel->SetActive(false);
  return panel;
}

// The exit confirmation the back key opens on the main menu.
GameObject* BuildExitPanel(GameObject* canvas, ExitDialogue* exit) {
  GameObject* panel = Panel(canvas, "Exit Panel", {{0.5f, 0.5f}, {560, 300}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  auto* dialogue = panel->AddComponent<Dialogue>();
  MakeModal(panel, [dialogue] { dialogue->HideDialogue(); });
  Icon(panel, "Icon", "exit", {{0.5f, 0.22f}, {44, 44}, {}}, style::kPrimary);
  Label(panel, "Message", "Do you want to quit?", {{0.5f, 0.45f}, {500, 60}, {}})->setFontSize(style::kHeading);
  Primary(MakeButton(panel, "Yes", "Yes", [exit] { exit->Exit(); }, {{0.3f, 0.78f}, {180, 60}, {}}));
  MakeButton(panel, "No", "No", [dialogue] { dialogue->HideDialogue(); }, {{0.7f, 0.78f}, {180, 60}, {}});
  panel->SetActive(false);
  // ExitDialogue is handed the panel object itself, as RateUsDialogue is below, whereas
  // SettingDialogue takes the Dialogue component.
  exit->Dialogue = panel;
  return panel;
}

// Asks for a rating once the player is some way in; links out through the browser.
GameObject* BuildRateUsPanel(GameObject* canvas, RateUsDialogue* rate) {
  GameObject* panel = Panel(canvas, "Rate Us Panel", {{0.5f, 0.5f}, {620, 440}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  // This panel has no Dialogue of its own. Dismissing it runs NotNow, the same as the Not Now
  // button, so both count as the same answer.
  MakeModal(panel, [rate] { rate->NotNow(); });
  // The offsets run -120, -60, 0, 60 and 120, which centres exactly five stars of 48 with gaps of
  // 12. Another count needs a new starting offset. The stars are plain icons with no callback.
  for (int i = 0; i < 5; ++i)
    Icon(panel, "Star " + std::to_string(i + 1), "star", {{0.5f, 0.16f}, {48, 48}, {-120.0f + 60.0f * static_cast<float>(i), 0}},
         style::kWarn);
  Label(panel, "Title", "Enjoying the game?", {{0.5f, 0.33f}, {560, 50}, {}})->setFontSize(style::kHeading);
  Label(panel, "Message", "A rating helps other drivers find us.", {{0.5f, 0.44f}, {560, 40}, {}})->setColor(style::kTextDim);
  WithIcon(Primary(MakeButton(panel, "Rate", "Rate", [rate] { rate->RateUS(); }, {{0.3f, 0.62f}, {220, 60}, {}})), "star");
  MakeButton(panel, "Not Now", "Not Now", [rate] { rate->NotNow(); }, {{0.7f, 0.62f}, {220, 60}, {}});
  Button* more = MakeButton(panel, "More Games", "More Games", [rate] { rate->ShowMoreGames(); }, {{0.3f, 0.84f}, {220, 48}, {}});
  more->GetComponent<Image>()->setColor(style::kSurfaceHigh);
  Button* privacy =
      MakeButton(panel, "Privacy Policy", "Privacy Policy", [rate] { rate->ShowPrivacyPolicy(); }, {{0.7f, 0.84f}, {220, 48}, {}});
  privacy->GetComponent<Image>()->setColor(style::kSurfaceHigh);
  for (Button* b : {more, privacy}) WithIcon(b, "link");
  panel->SetActive(false);
  rate->dialogue = panel;
  return panel;
}

// Builds the world behind the menu and returns its root, which holds the ground, the road ring,
// the centrepiece and the car. The camera is made outside that root, so hiding the stage leaves
// the camera alone.
GameObject* BuildStage() {
  GameObject* stage = GameObject::Create("Menu Stage");
  GameObject* ground = GameObject::Create("Ground", stage);
  // The slab is 1 thick, so sinking its middle by half of that puts the grass at height 0.
  ground->transform().setPosition({0, -0.5f, 0});
  AddGroundVisual(ground, {400, 1, 400}, {0.3f, 0.5f, 0.26f, 1});
  constexpr float kRing = 24;
  constexpr int kPieces = 24;
  for (int i = 0; i < kPieces; ++i) {
    const float a = static_cast<float>(i) * 360.0f / kPieces;
    GameObject* piece = GameObject::Create("Road " + std::to_string(i + 1), stage);
    // Pieces are 15 degrees apart, starting on +z and going towards +x: the seventh, at 90
    // degrees, sits at x 24, z 0. The middle is at -0.15 and the piece 0.4 high, so its top comes
    // to 0.05.
    piece->transform().setPosition({std::sin(a * kDeg2Rad) * kRing, -0.15f, std::cos(a * kDeg2Rad) * kRing});
    piece->transform().setEulerAngles({0, a, 0});
    // Its top a little above the grass, so the two never fight for the same pixels.
    AddGroundVisual(piece, {8, 0.4f, 2 * 3.14159f * kRing / kPieces + 0.6f}, {0.22f, 0.22f, 0.24f, 1});
  }
  GameObject* centre = GameObject::Create("Centre", stage);
  AddCylinderVisual(centre, 3, 6, {0.85f, 0.55f, 0.2f, 1});

  GameObject* car = GameObject::Create("Car", stage);
  auto* drive = car->AddComponent<Circling>();
  // The car runs 1.5 outside the ring's middle line; its body, 1.8 wide, covers 24.6 to 26.4 from
  // the centre. At 35 degrees a second a lap takes a little over ten seconds.
  drive->radius = kRing + 1.5f;
  drive->degreesPerSecond = 35;
  AddBoxVisual(car, {1.8f, 0.7f, 4}, {0.95f, 0.2f, 0.15f, 1}, {0, 0.65f, 0});
  AddBoxVisual(car, {1.6f, 0.6f, 2}, {0.15f, 0.18f, 0.25f, 1}, {0, 1.3f, -0.3f});
  for (int i = 0; i < 4; ++i) {
    GameObject* wheel = GameObject::Create("Wheel " + std::to_string(i + 1), car);
    // Odd indices go to +x and the first two to +z, so the first wheel is at -0.95, 1.3 and the
    // last at 0.95, -1.3. The height equals the wheel's radius, which puts its lowest point level
    // with the car's origin.
    wheel->transform().setLocalPosition({i % 2 ? 0.95f : -0.95f, 0.35f, i < 2 ? 1.3f : -1.3f});
    // An upright cylinder turned 90 degrees about z has its axis across the car, as an axle does.
    wheel->transform().setLocalEulerAngles({0, 0, 90});
    AddCylinderVisual(wheel, 0.35f, 0.3f, {0.08f, 0.08f, 0.08f, 1});
  }

  GameObject* camera = GameObject::Create("Main Camera");
  // Under the garage's camera: the garage's turns on after this one, so it is drawn.
  camera->AddComponent<SceneCamera>()->fov = 50;
  // The camera uses the same component as the car, with the opposite sign, so it drifts against
  // the traffic at one lap a minute. Its radius of 40 keeps it outside the ring, and lookAt keeps
  // it turned to the centrepiece.
  auto* orbit = camera->AddComponent<Circling>();
  orbit->radius = 40;
  orbit->height = 11;
  orbit->degreesPerSecond = -6;
  orbit->lookAt = centre;
  return stage;
}

}  // namespace

// The order of the steps matters: fields of the panels record are filled as the scene grows, and
// later steps read them. Callbacks run only on a press, so they may rely on fields that are set
// further down.
void BuildMenu() {
  GameObject* stage = BuildStage();
  MenuPanels panels;
  panels.canvas = Canvas("Canvas");
  GameObject* canvas = panels.canvas;
  // See-through here: the stage shows behind the menus.
  GameObject* backdrop = MenuBackdrop(canvas);
  backdrop->GetComponent<Image>()->setColor(ui::style::kInk.WithAlpha(0.6f));
  // Always active, so both start with the scene whatever their panels show.
  auto* playerName = canvas->AddComponent<PlayerName>();
  auto* settings = canvas->AddComponent<SettingDialogue>();

  GameObject* main = Panel(canvas, "Main Menu");
  panels.mainMenu = main;
  // These three sit on the main menu's object and go inactive with it, unlike the two components
  // on the canvas.
  auto* mainMenu = main->AddComponent<MainMenu>();
  auto* exit = main->AddComponent<ExitDialogue>();
  auto* rate = main->AddComponent<RateUsDialogue>();
  FadesIn(main);
  Logo(main, {{0.5f, 0.2f}, {640, 170}, {}});
  GameObject* nameChip = Panel(main, "Player Chip", {{0.5f, 0.42f}, {380, 52}, {}});
  nameChip->AddComponent<Image>(std::string(style::kPill))->setColor(style::kSurface.WithAlpha(0.8f));
  nameChip->GetComponent<Image>()->setRaycastTarget(false);
  Icon(nameChip, "Icon", "person", {{0, 0.5f}, {30, 30}, {34, 0}}, style::kPrimary);
  // The name hangs on the main panel, not on the chip, but shares the chip's anchor. Moved 20 to
  // the right, it spans -130 to 170 about the middle and clears the icon, which ends at -141.
  playerName->playerNameText = Label(main, "Player Name", "", {{0.5f, 0.42f}, {300, 50}, {20, 0}});
  WithIcon(Primary(MakeButton(main, "Play", "Play", [mainMenu] { mainMenu->Next(); }, {{0.5f, 0.58f}, {300, 76}, {}})), "play")
      ->gameObject()
      ->Find("Label")
      ->GetComponent<Text>()
      ->setFontSize(style::kHeading);
  WithIcon(MakeButton(main, "Settings", "Settings", [settings] { settings->ShowDialogue(); }, {{0.5f, 0.72f}, {300, 64}, {}}), "gear");
  // Made without a callback, because the panel it opens does not exist yet; the listener is added
  // below.
  Button* nameButton = WithIcon(MakeButton(main, "Name", "Name", {}, {{0.5f, 0.84f}, {300, 64}, {}}), "person");
  Label(main, "Back Hint", "Esc / B: quit", {{0.98f, 0.97f}, {240, 24}, {-120, 0}})->setFontSize(14);
  BuildFreeCashButtons(main, {{0.78f, 0.62f}, {240, 124}, {}});
  BuildPromoButtons(main, 3, {0.17f, 0.84f}, 90);
  // The balances, so a level's pay and a watched video show the moment the menu does.
  auto* economy = main->AddComponent<GameEconomy>();
  economy->EarningText = BalanceChip(main, "Cash", "cash", style::kCash, {0.11f, 0.07f});
  economy->GoldText = BalanceChip(main, "Gold", "gold", style::kWarn, {0.29f, 0.07f});
  // Passed on in the record so that the menu's economy can be reached from whatever receives the
  // panels.
  panels.menuEconomy = economy;

  // The canvas, the main menu and its economy are already in the record at this point, and the
  // garage is read from it just after, so these two calls have to stay between.
  BuildGaragePanel(panels);
  BuildLevelSelectionPanel(panels);
  mainMenu->vehicleSelection = panels.garage;
  // Kept on the canvas and not on the stage or the backdrop: a component on an object it puts away
  // would go inactive along with it.
  auto* putAway = canvas->AddComponent<PutAwayForGarage>();
  putAway->garage = panels.garage;
  putAway->hidden = {stage, backdrop};

  GameObject* namePanel = BuildNamePanel(canvas, playerName);
  playerName->PlayerNameDialogue = namePanel;
  auto* nameDialogue = namePanel->GetComponent<Dialogue>();
  nameButton->onClick.AddListener([nameDialogue] { nameDialogue->ShowDialogue(); });
  // Hidden only after its Dialogue has been fetched and the Name button connected.
  namePanel->SetActive(false);

  BuildSettingsPanel(canvas, settings);
  BuildModePanel(main, canvas);
  BuildExitPanel(canvas, exit);
  BuildRateUsPanel(canvas, rate);
  // Comes last, so that it sees everything the builders above have put into the record.
  LinkMenuPanels(panels);
}

}  // namespace kl::content
